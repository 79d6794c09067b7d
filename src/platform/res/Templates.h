#pragma once
// Templates builds scene objects from JSON object trees: object templates ("Hero/hero",
// "Monster/1001"), the main scene file and screen layouts. A node reads
//   { "name": "Hero", "active": true, "layer": "Hero",
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "HeroAction", ...fields read by the component's Load } ],
//     "children": [ ...nodes ] }
// A node { "layout": "UI/LoginPanel", "name": ..., "active": ... } is built from the tree of that
// file instead (screen layouts are kept one per file). Everything is optional but the name. The
// whole tree is built before any behaviour's Awake runs, so behaviours find their children and
// siblings in Awake. Errors (unknown component types) are
// logged and skipped; the rest of the tree is still built.

#include <string>
#include <string_view>

#include "platform/json/JsonValue.h"
#include "platform/scene/GameObject.h"

class World;

class Templates {
public:
    // Clones the template at `path` under `parent` (or as a root), named after it + "(Clone)".
    // Null when the template is missing or malformed (logged).
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // Clones a live object: rebuilt from the node it was made from, with its current name + "(Clone)",
    // active flag and local transform. Null for an object not built from a file.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
    // Builds the roots listed under "objects" of a scene file; false when the file is unusable.
    static bool LoadScene(std::string_view path);
    // The scene file LoadScene last built ("" before any).
    static const std::string& LoadedScene();
    // Builds one node (and its children) under `parent`; the caller's document must outlive the call.
    static GameObject* Build(const std::shared_ptr<JsonDocument>& doc, JsonValue node, GameObject* parent,
                             std::string_view context);
};
