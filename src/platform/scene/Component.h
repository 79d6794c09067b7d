#pragma once
// Component is the base of everything attached to a GameObject: behaviours, colliders, renderers,
// widgets. It knows its object and offers the usual sibling lookups. Components built from template
// and scene files read their fields in Load(); the component registry calls it right after creation,
// before the object's lifecycle starts.
//
// Cloning an object (Templates::Instantiate) copies each of its components with Clone(): a copy of
// every field as it is now, made by the type's copy constructor. The engine's own bookkeeping (the
// object it sits on, lifecycle flags, physics bodies, playing voices) is not carried over; the copy
// is attached to the clone like a newly built component and goes through Awake, OnEnable and Start.
// A type that keeps something that belongs to the original alone (a child it looked up, a press in
// progress) drops it in OnCloned(). Every component made by AddComponent<T> or by the component
// registry knows how to copy itself; a type without a usable copy constructor cannot be cloned
// (Clone() returns null and the clone goes without it, logged).

#include <memory>
#include <type_traits>

#include "platform/json/JsonValue.h"

class GameObject;
class Transform;

class Component {
public:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    virtual ~Component() = default;
    Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;

    // Reads this component's fields from a template or scene file.
    virtual void Load(const JsonValue& /*fields*/) {}

    // A detached copy of this component with its current values, or null when its type cannot be
    // copied. The copy belongs to no object until it is attached.
    std::unique_ptr<Component> Clone() const;
    bool clonable() const { return cloner_ != nullptr; }

    template <class T>
    T* GetComponent() const;

    // The copier of type T (null when T cannot be copied); AddComponent and the registry set it.
    template <class T>
    static constexpr Cloner ClonerFor() {
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            return [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        } else {
            return nullptr;
        }
    }
    void SetCloner(Cloner cloner) { cloner_ = cloner; }

protected:
    // Copies the type's copier, never the object: a copy starts detached.
    Component(const Component& other) : cloner_(other.cloner_) {}

    // Called once when the component is attached, before Awake; lets engine components register
    // with their systems.
    virtual void OnAttach() {}
    // Called once just before the component's object is freed.
    virtual void OnDetach() {}
    // Called on a fresh copy made by Clone(), before it is attached: forget what belonged to the
    // original only (references into its tree looked up in Awake, state of a press or a drag).
    virtual void OnCloned() {}

private:
    friend class GameObject;
    GameObject* game_object_ = nullptr;
    Cloner cloner_ = nullptr;
};
