#pragma once
// Ref<T> is a weak reference to a scene object or one of its components: it reads as null once the
// object has been destroyed (at the end of the frame in which Destroy was called). Game code holds a
// Ref for anything it does not own, so "if it no longer exists" is simply `if (!ref)`.
// A Ref is two integers and a pointer; checking it is one table lookup.

#include <cstdint>
#include <type_traits>

class GameObject;
class Component;

// The liveness table behind every Ref: one slot per live GameObject, with a generation counter that
// moves on whenever the slot is freed, so stale Refs never match a newer object in the same slot.
class ObjectTable {
public:
    static uint32_t Acquire();
    static void Release(uint32_t slot);
    static uint32_t Generation(uint32_t slot);
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        return slot != 0 && Generation(slot) == generation;
    }
};

struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
};

ObjectHandle HandleOf(const GameObject* object);
ObjectHandle HandleOf(const Component* component);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) handle_ = HandleOf(target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return ptr_ && ObjectTable::IsAlive(handle_.slot, handle_.generation) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { ptr_ = nullptr; handle_ = {}; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};
