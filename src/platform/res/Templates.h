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
//
// Clones copy, they do not read files: the first Instantiate of a path builds the file once into a
// prototype of the current World (see PrototypeStore), and every clone of that path copies the
// prototype's objects and components (Component::Clone). Cloning a live object copies it as it is
// now, whether it came from a file or was made by code. A clone's lifecycle (Awake, OnEnable, Start)
// then runs as for a newly built object.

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
    // Clones a live object with its children and components as they are now, named after it +
    // "(Clone)", with its active flag, layer and local transform, under `parent` (or as a root).
    // Null for a null original.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
    // The prepared prototype of the template at `path` in the current World (built on first use),
    // or null when the template is missing or malformed. Never active; clone it, do not change it.
    static GameObject* Prototype(std::string_view path);
    // Builds the roots listed under "objects" of a scene file; false when the file is unusable.
    static bool LoadScene(std::string_view path);
    // The scene file LoadScene last built ("" before any).
    static const std::string& LoadedScene();
    // Builds one node (and its children) under `parent`; the caller's document must outlive the call.
    static GameObject* Build(const std::shared_ptr<JsonDocument>& doc, JsonValue node, GameObject* parent,
                             std::string_view context);
};
