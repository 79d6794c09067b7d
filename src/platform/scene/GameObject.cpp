/*
 * Keeps the tree of objects with their components and runs the lifecycle when activity changes. An
 * object is active in the hierarchy when its own flag and its parent's hierarchy state are both
 * true; SetActive and SetParent work this out again through PropagateActive, which goes from
 * parent to child and stops where nothing changes. Objects being built only have their flags
 * updated. Components are owned here, while parent and children are plain pointers.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

std::unique_ptr<Component> Component::Clone() const {
    if (!cloner_) return nullptr;
    std::unique_ptr<Component> copy = cloner_(*this);
    // Runs while the copy is still detached, so gameObject() is null inside OnCloned.
    copy->OnCloned();
    return copy;
}

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {
    slot_ = ObjectTable::Acquire();
    generation_ = ObjectTable::Generation(slot_);
}

GameObject::~GameObject() {
    // Components detach while this object is still whole, because Behaviour::OnDetach reaches the
    // World through gameObject().
    for (auto& c : components_) c->OnDetach();
    ObjectTable::Release(slot_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are set before OnAttach and Awake, which may use
    // gameObject() or look up siblings.
    raw->game_object_ = this;
    components_.push_back(std::move(component));
    raw->OnAttach();
    // On an active object, a behaviour's Awake and OnEnable run inside the AddComponent call
    // itself.
    if (active_in_hierarchy_ && !world_->IsBuilding(this)) {
        if (auto* b = dynamic_cast<Behaviour*>(raw)) b->ActivateLifecycle();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    PropagateActive(parent_ ? parent_->active_in_hierarchy_ : world_->IsRootActive(this));
}

void GameObject::PropagateActive(bool parent_active) {
    bool now = parent_active && active_self_;
    // Stops the walk when the result is the same: below a child whose own flag is off, everything
    // is already inactive and stays so.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    if (world_->IsBuilding(this)) {
        for (GameObject* child : children_) child->PropagateActive(now);
        return;
    }
    if (now) {
        RunActivation();
        // A behaviour's Awake or OnEnable may have deactivated us again.
        if (!active_in_hierarchy_) return;
        // Callbacks may add or remove children, so the loop uses an index and reads the size again
        // each time. Passing the current state means that if one child's Awake deactivates this
        // object, the children after it are not woken.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(active_in_hierarchy_);
    } else {
        RunDeactivation();
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(false);
    }
}

void GameObject::RunActivation() {
    // The activity check in the loop stops the remaining components from waking once one of them
    // has deactivated the object.
    for (size_t i = 0; i < components_.size() && active_in_hierarchy_; ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->ActivateLifecycle();
}

void GameObject::RunDeactivation() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->DeactivateLifecycle();
}

void GameObject::SetParent(GameObject* parent, bool world_position_stays) {
    if (parent == parent_ || parent == this) return;
    // World values are read before the links change, since afterwards they would be computed
    // through the new parent.
    Vector3 world_pos = transform_.position();
    Quaternion world_rot = transform_.rotation();
    Vector3 world_scale = transform_.lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        world_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else world_->AddRoot(this);
    // World values now come down another chain.
    transform_.MarkDirty();
    if (world_position_stays) {
        transform_.SetPosition(world_pos);
        transform_.SetRotation(world_rot);
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3(1);
        // The local scale is the world scale divided by the new parent's, axis by axis: 6 under a
        // parent of 2 becomes 3. Where the parent's scale is 0, the world value is used as it is,
        // to avoid dividing by zero.
        transform_.SetLocalScale(Vector3(ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                                         ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                                         ps.z != 0 ? world_scale.z / ps.z : world_scale.z));
    }
    // Comes last, so callbacks see the new parent and position. Moving between two active parents
    // runs no callbacks.
    PropagateActive(parent_ ? parent_->active_in_hierarchy_ : world_->IsRootActive(this));
}

// Follows one name per level, taking the first match that is not being destroyed: "a/b" finds
// child a, then its child b. It does not go back to try a second child named a. An empty path
// returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : node->children_) {
            if (child->name_ == part && !child->destroying_) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<GameObject*>& list = parent_ ? parent_->children_ : world_->MutableRoots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts the list without this object: in [A, B, C], moving A to 1 gives [B, A, C]
    // and to 2 gives [B, C, A]. A negative or too large index means the end.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}
