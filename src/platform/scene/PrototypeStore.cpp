/*
 * Caches prepared objects by key, each tied to the source it was made from. A caller tries Find,
 * and on null builds under holder() and hands the result to Put.
 */
#include "platform/scene/PrototypeStore.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

GameObject* PrototypeStore::Find(std::string_view key, const void* source) const {
    auto it = entries_.find(key);
    // Comparing addresses is enough: the entry shares ownership of its source, so that address
    // cannot be reused meanwhile.
    if (it == entries_.end() || it->second.source.get() != source) return nullptr;
    return it->second.prototype;
}

void PrototypeStore::Put(std::string_view key, std::shared_ptr<const void> source, GameObject* prototype) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{std::move(source), prototype});
        return;
    }
    // Putting the same object again only renews its source; destroying it would leave the entry
    // dangling.
    if (it->second.prototype && it->second.prototype != prototype) world_->DestroyImmediate(it->second.prototype);
    it->second = Entry{std::move(source), prototype};
}

GameObject* PrototypeStore::holder() {
    if (!holder_) {
        holder_ = world_->CreateGameObject("Prototypes");
        holder_->SetActive(false);
        // Out of the roots: searches, drawing, the interface and the physics walk the roots only.
        world_->RemoveRoot(holder_);
    }
    return holder_;
}

void PrototypeStore::Clear() {
    entries_.clear();
    if (holder_) world_->DestroyImmediate(holder_);
    holder_ = nullptr;
}
