#pragma once
// GameObject is a node of the scene: a name, an active flag, a parent and ordered children, one
// Transform and any number of components. Objects are made by World::CreateGameObject or by cloning
// a template (see res/Templates), and freed at the end of the frame in which World::Destroy is
// called. Find("a/b") walks child names. Lifecycle callbacks of the behaviours follow the object's
// active state in the hierarchy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class World;

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    World* world() const { return world_; }
    ObjectHandle handle() const { return {slot_, generation_}; }
    bool IsDestroying() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool world_position_stays = true);
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    // -1 moves the object to the end of its siblings.
    void SetSiblingIndex(int index);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->SetCloner(Component::ClonerFor<T>());
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds an already made component (the component registry uses this).
    Component* AddComponent(std::unique_ptr<Component> component);
    // Adds an already made component of a known type; it can be cloned if it is exactly a T.
    template <class T>
        requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>)
    T* AddComponent(std::unique_ptr<T> component) {
        T* raw = component.get();
        if (raw && !raw->clonable() && typeid(*raw) == typeid(T)) raw->SetCloner(Component::ClonerFor<T>());
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, include_inactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The template node this object was built from, if any; cloning a live object rebuilds from it.
    const std::shared_ptr<JsonDocument>& sourceDocument() const { return source_doc_; }
    JsonValue sourceNode() const { return source_node_; }
    void SetSource(std::shared_ptr<JsonDocument> doc, JsonValue node) {
        source_doc_ = std::move(doc);
        source_node_ = node;
    }

private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for this subtree after its hierarchy activity changed.
    void PropagateActive(bool parent_active);
    void RunActivation();
    void RunDeactivation();

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroying_ = false;
    bool building_ = false;  // being built from a template: lifecycle waits until the tree is whole
    size_t world_index_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<JsonDocument> source_doc_;
    JsonValue source_node_;
};

template <class T>
T* Component::GetComponent() const {
    return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}
