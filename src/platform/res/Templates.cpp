/*
 * Makes object trees in two ways: BuildNode reads them from JSON nodes and CloneNode copies
 * objects that already exist. Both mark each object they create as being built, which holds its
 * lifecycle back, and the public methods call FinishBuild on the root once the tree is whole.
 * Prototype is the exception: it leaves its tree unfinished, as the source that Instantiate by
 * path copies. LoadScene builds a list of roots and remembers the path for LoadedScene.
 */
#include "platform/res/Templates.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace {
std::string loaded_scene;

// The fallback replaces the whole vector, not single axes: [1, 2] gives the fallback, while [1, 2,
// 3, 4] gives (1, 2, 3).
Vector3 ReadVec3(JsonValue v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() < 3) return fallback;
    return Vector3(v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat());
}

GameObject* BuildNode(World* world, const std::shared_ptr<JsonDocument>& doc, JsonValue node, GameObject* parent,
                      std::string_view context) {
    // This branch returns before the rest of the node is read, so a position, components or
    // children written beside "layout" have no effect.
    if (node.Get("layout").IsString()) {
        // A node that names a layout file is built from that file's tree, so each screen keeps its own
        // file; the node may rename the tree's root or change its active flag.
        std::string path = node.Get("layout").AsString(), error;
        auto layout = Resources::LoadJson(path, &error);
        if (!layout || !layout->Root().IsObject()) {
            Log::Error(std::string(context) + ": layout " + path + ": " + (layout ? "not an object" : error));
            return nullptr;
        }
        // The layout's own document and path go down the recursion, so the objects keep the right
        // source and log messages name the layout file.
        GameObject* go = BuildNode(world, layout, layout->Root(), parent, path);
        // The root is still marked as being built here, so the new name and active flag are in
        // place before any Awake, and SetActive only updates flags.
        if (go && node.Get("name").IsString()) go->SetName(node.Get("name").AsString());
        if (go && node.Has("active")) go->SetActive(node.Get("active").AsBool(true));
        return go;
    }
    GameObject* go = world->CreateGameObject(node.Get("name").AsString("GameObject"), parent);
    // Must come before SetActive and AddComponent, which both check this mark. Without it, under
    // an active parent, a component would wake as soon as it was added, before its later siblings
    // and its children exist.
    world->BeginBuild(go);
    // The object holds a share of the document, so the document stays alive as long as the object
    // keeps this node.
    go->SetSource(doc, node);
    if (node.Has("active")) go->SetActive(node.Get("active").AsBool(true));
    JsonValue layer = node.Get("layer");
    if (layer.IsString()) {
        int l = Layers::NameToLayer(layer.AsStringView());
        // An unknown name is only a warning, and the object goes to layer 0.
        if (l < 0) Log::Warning(std::string(context) + ": unknown layer \"" + layer.AsString() + "\"");
        go->SetLayer(l < 0 ? 0 : l);
    } else if (layer.IsInt()) {
        go->SetLayer(layer.AsInt());
    }
    Transform* t = go->transform();
    t->SetLocalPosition(ReadVec3(node.Get("position"), Vector3(0)));
    t->SetLocalEulerAngles(ReadVec3(node.Get("rotation"), Vector3(0)));
    t->SetLocalScale(ReadVec3(node.Get("scale"), Vector3(1)));
    JsonValue comps = node.Get("components");
    for (size_t i = 0; i < comps.Size(); ++i) {
        JsonValue c = comps[i];
        std::string_view type = c.Get("type").AsStringView();
        auto component = ComponentRegistry::Create(type);
        if (!component) {
            Log::Error(std::string(context) + ": unknown component \"" + std::string(type) + "\" on " + go->name());
            continue;
        }
        // Load runs before the component is attached, so OnAttach and Awake see the values from
        // the file. gameObject() is still null during Load.
        component->Load(c);
        go->AddComponent(std::move(component));
    }
    JsonValue children = node.Get("children");
    // A child whose layout cannot be used returns null and is left out; its siblings are still
    // built.
    for (size_t i = 0; i < children.Size(); ++i) BuildNode(world, doc, children[i], go, context);
    return go;
}

// Gives a readable type name for the log, or the raw typeid name if demangling fails. The
// demangled buffer is allocated with malloc, so it is copied into the string and then freed; free
// accepts null.
std::string TypeName(const Component& c) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(c).name();
    std::free(readable);
    return name;
}

// Copies `source` and its subtree under `parent`; lifecycle waits for FinishBuild.
GameObject* CloneNode(World* world, const GameObject* source, GameObject* parent) {
    GameObject* go = world->CreateGameObject(source->name(), parent);
    world->BeginBuild(go);
    go->SetSource(source->sourceDocument(), source->sourceNode());
    // New objects start with their own flag on, so only an inactive source needs a change. The
    // source's own flag is copied, not its state in the hierarchy: a prototype is inactive because
    // of its holder, yet its clones can be active.
    if (!source->activeSelf()) go->SetActive(false);
    go->SetLayer(source->layer());
    const Transform* from = source->transform();
    Transform* t = go->transform();
    // Local values are copied, so a clone under another parent has the same offset from that
    // parent, not the same place in the world.
    t->SetLocalPosition(from->localPosition());
    t->SetLocalRotation(from->localRotation());
    t->SetLocalScale(from->localScale());
    for (const auto& c : source->components()) {
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Error("clone of " + source->name() + ": a component of type " + TypeName(*c) +
                       " cannot be copied; the clone goes without it");
            continue;
        }
        go->AddComponent(std::move(copy));
    }
    // Children already marked for destruction are skipped; otherwise a clone made later in the
    // same frame would bring them back.
    for (const GameObject* child : source->children())
        if (!child->IsDestroying()) CloneNode(world, child, go);
    return go;
}
}  // namespace

GameObject* Templates::Build(const std::shared_ptr<JsonDocument>& doc, JsonValue node, GameObject* parent,
                             std::string_view context) {
    World* world = World::Current();
    GameObject* go = BuildNode(world, doc, node, parent, context);
    // Called once, on the root, after the whole tree stands. The root is null when its node names
    // an unusable layout, and then there is nothing to finish.
    if (go) world->FinishBuild(go);
    return go;
}

GameObject* Templates::Prototype(std::string_view path) {
    std::string error;
    auto doc = Resources::LoadJson(path, &error);
    if (!doc || !doc->Root().IsObject()) {
        Log::Error("template " + std::string(path) + ": " + (doc ? "not an object" : error));
        return nullptr;
    }
    World* world = World::Current();
    PrototypeStore& store = world->prototypes();
    // The document is passed along with the path because the same path can give a newly parsed
    // document after the Resources cache has been cleared.
    if (GameObject* proto = store.Find(path, doc.get())) return proto;
    // Built under the store's inactive holder and left half-built: no behaviour of it ever wakes.
    GameObject* proto = BuildNode(world, doc, doc->Root(), store.holder(), path);
    if (!proto) return nullptr;
    store.Put(path, doc, proto);
    return proto;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    GameObject* proto = Prototype(path);
    if (!proto) return nullptr;
    World* world = World::Current();
    GameObject* go = CloneNode(world, proto, parent);
    // The suffix follows the root object's name, not the path: a template whose root is named
    // "Hero" gives "Hero(Clone)". Children keep their names, so Find paths still work. Renaming
    // before FinishBuild lets Awake see the final name.
    go->SetName(proto->name() + "(Clone)");
    world->FinishBuild(go);
    return go;
}

GameObject* Templates::Instantiate(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    // The clone is made in the original's own World, while the overload by path uses the current
    // one.
    World* world = original->world();
    GameObject* go = CloneNode(world, original, parent);
    go->SetName(original->name() + "(Clone)");
    world->FinishBuild(go);
    return go;
}

bool Templates::LoadScene(std::string_view path) {
    std::string error;
    auto doc = Resources::LoadJson(path, &error);
    if (!doc || !doc->Root().Get("objects").IsArray()) {
        Log::Error("scene " + std::string(path) + ": " + (doc ? "no \"objects\" list" : error));
        return false;
    }
    JsonValue objects = doc->Root().Get("objects");
    // Set only once the file has proved usable, so a failed load keeps the earlier path. It is set
    // before the lifecycle runs, so an Awake that asks for LoadedScene gets the new one.
    loaded_scene = std::string(path);
    World* world = World::Current();
    // Build every root first, then run the lifecycle root by root in file order.
    std::vector<GameObject*> built;
    // A root that cannot be built is left out, and the load still returns true.
    for (size_t i = 0; i < objects.Size(); ++i)
        if (GameObject* go = BuildNode(world, doc, objects[i], nullptr, path)) built.push_back(go);
    for (GameObject* go : built) world->FinishBuild(go);
    return true;
}

const std::string& Templates::LoadedScene() { return loaded_scene; }
