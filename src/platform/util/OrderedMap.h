#pragma once
// OrderedMap is the game's dictionary keyed by id: a hash map that remembers insertion order.
// The order matters to play: it is the order of the lists the screens show, of the offers drawn from
// a pool and of the entries written to and restored from the save file. Managers, the save record and
// the JSON mapper use it wherever the game keeps "id -> entry".
//
// Adding a key that is already present never changes the map (`TryAdd`/`Add` return false);
// `Set` replaces the value of a present key in place, keeping its position; `Remove` takes one entry
// out and every later entry keeps its relative order. Iteration yields `std::pair<const K, V>` in
// insertion order, so `for (auto& [id, entry] : map)` works and keys cannot be changed by accident.
// Removing an entry invalidates only iterators and pointers to that entry.
// Sized for the game's maps (tens to hundreds of entries).

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // Later duplicates of a key are ignored, as `TryAdd` ignores them.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) TryAdd(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap(OrderedMap&& other) noexcept { Swap(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            Swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            Clear();
            Swap(other);
        }
        return *this;
    }
    ~OrderedMap() = default;

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(const K& key) const { return index_.find(key) != index_.end(); }

    // The value of `key`, or nullptr when absent.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    // Appends `key -> value` and returns true; when `key` is present, leaves the map as it is and
    // returns false.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // Same as TryAdd. Callers that mean "replace" use Set.
    bool Add(const K& key, V value) { return TryAdd(key, std::move(value)); }

    // Replaces the value of a present key in place (its position is kept), or appends a new entry.
    V& Set(const K& key, V value) {
        if (V* present = Find(key)) {
            *present = std::move(value);
            return *present;
        }
        return Append(key, std::move(value));
    }

    // The value of `key`; a missing key is first appended with a default value.
    V& operator[](const K& key) {
        if (V* present = Find(key)) return *present;
        return Append(key, V{});
    }

    // Removes `key`'s entry; returns false when there was none.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    // Removes the entry at `pos` and returns the iterator to the entry after it.
    iterator Erase(const_iterator pos) {
        index_.erase(pos->first);
        return entries_.erase(pos);
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // The keys in order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

    void Swap(OrderedMap& other) noexcept {
        // Swapping lists keeps their iterators valid, so each index still points into its own entries.
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

private:
    V& Append(const K& key, V&& value) {
        entries_.emplace_back(key, std::move(value));
        auto last = std::prev(entries_.end());
        index_.emplace(key, last);
        return last->second;
    }
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Hash> index_;
};
