#pragma once
// SerializableDictionary is a map filled from two parallel lists, as a scene or template file gives
// them (the sound manager's clips by sound index). After the lists are loaded, OnAfterDeserialize
// rebuilds the map from the pairs (_keys[i], _values[i]) up to the shorter list's length.

#include <algorithm>
#include <vector>

#include "platform/util/OrderedMap.h"

template <class K, class V>
class SerializableDictionary : public OrderedMap<K, V> {
public:
    std::vector<K> _keys;
    std::vector<V> _values;

    void OnAfterDeserialize() {
        this->Clear();
        const size_t n = std::min(_keys.size(), _values.size());
        for (size_t i = 0; i < n; ++i) this->Add(_keys[i], _values[i]);
    }
};
