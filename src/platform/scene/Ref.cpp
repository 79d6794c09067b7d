/*
 * Hands out numbered slots and counts how often each was released, which lets a handle of slot and
 * generation be tested without touching the object. Slots are reused last freed first.
 */
#include "platform/scene/Ref.h"

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace {
struct Table {
    std::vector<uint32_t> generations{0};  // slot 0 is the null slot
    std::vector<uint32_t> free_slots;
};
Table& T() {
    static Table table;
    return table;
}
}  // namespace

uint32_t ObjectTable::Acquire() {
    Table& t = T();
    if (!t.free_slots.empty()) {
        uint32_t slot = t.free_slots.back();
        t.free_slots.pop_back();
        return slot;
    }
    t.generations.push_back(1);
    return static_cast<uint32_t>(t.generations.size() - 1);
}

void ObjectTable::Release(uint32_t slot) {
    Table& t = T();
    if (slot == 0 || slot >= t.generations.size()) return;
    // Raised on release, not on reuse: a handle to slot 3 at generation 1 fails once the count is
    // 2, and the next holder takes 2.
    ++t.generations[slot];
    t.free_slots.push_back(slot);
}

uint32_t ObjectTable::Generation(uint32_t slot) {
    const Table& t = T();
    return slot < t.generations.size() ? t.generations[slot] : 0;
}

ObjectHandle HandleOf(const GameObject* object) { return object ? object->handle() : ObjectHandle{}; }
ObjectHandle HandleOf(const Component* component) {
    // A component without an object gets the null handle, so its Ref reads as null.
    return component && component->gameObject() ? component->gameObject()->handle() : ObjectHandle{};
}
