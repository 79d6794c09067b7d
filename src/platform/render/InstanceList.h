#pragma once
// InstanceList keeps every live component of one render type (cameras, mesh renderers, lines,
// world texts, lights) so that the renderer walks them without searching the scene tree. A
// component adds itself when attached and removes itself when its object is freed; removal swaps
// the last entry into the hole, so the list stays dense and both operations are O(1).

#include <cstddef>
#include <vector>

template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return items(); }
    static void Add(T* item, size_t& slot) {
        slot = items().size();
        items().push_back(item);
    }
    static void Remove(T* item, size_t& slot) {
        auto& v = items();
        if (slot >= v.size() || v[slot] != item) return;
        v[slot] = v.back();
        v[slot]->registry_slot_ = slot;
        v.pop_back();
        slot = static_cast<size_t>(-1);
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};
