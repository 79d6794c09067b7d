#pragma once
// Component is the base of everything attached to a GameObject: behaviours, colliders, renderers,
// widgets. It knows its object and offers the usual sibling lookups. Components built from template
// and scene files read their fields in Load(); the component registry calls it right after creation,
// before the object's lifecycle starts.

#include "platform/json/JsonValue.h"

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;

    // Reads this component's fields from a template or scene file.
    virtual void Load(const JsonValue& /*fields*/) {}

    template <class T>
    T* GetComponent() const;

protected:
    // Called once when the component is attached, before Awake; lets engine components register
    // with their systems.
    virtual void OnAttach() {}
    // Called once just before the component's object is freed.
    virtual void OnDetach() {}

private:
    friend class GameObject;
    GameObject* game_object_ = nullptr;
};
