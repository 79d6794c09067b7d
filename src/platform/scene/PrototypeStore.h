#pragma once
// PrototypeStore keeps, for one World, the prepared object trees that clones copy: a template file
// is built once into a prototype, and every later Templates::Instantiate of that path copies the
// prototype instead of reading the file again. Prototypes hang under a holder object that is never
// active and is no root of the World, so no search, tick, drawing or physics ever sees them, and
// their behaviours never wake. The World owns the store; Templates fills and reads it.
//
// A prototype remembers the source it was made from (the parsed file); asked with another source
// (the file was read again after a cache clear), it is stale, and Put replaces it.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class GameObject;
class World;

class PrototypeStore {
public:
    explicit PrototypeStore(World& world) : world_(&world) {}
    PrototypeStore(const PrototypeStore&) = delete;
    PrototypeStore& operator=(const PrototypeStore&) = delete;

    // The prototype filed under `key` if it was made from `source`; null when none or stale.
    GameObject* Find(std::string_view key, const void* source) const;
    // Files `prototype` (built under holder()) under `key`, freeing the one it replaces.
    void Put(std::string_view key, std::shared_ptr<const void> source, GameObject* prototype);
    // The inactive parent that new prototypes are built under; made on first use.
    GameObject* holder();
    size_t size() const { return entries_.size(); }
    // Frees every prototype and the holder (the World does this before it goes).
    void Clear();

private:
    struct Entry {
        std::shared_ptr<const void> source;
        GameObject* prototype = nullptr;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    World* world_;
    GameObject* holder_ = nullptr;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};
