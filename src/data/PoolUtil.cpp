/*
 * Keeps one first-in, first-out queue of references per object name. PushObject strips the clone
 * suffix, queues the object and deactivates it; GetObject takes the oldest reference and activates
 * its object if that still exists. GetObject looks the name up as given, so callers pass it
 * without the suffix.
 */
#include "data/PoolUtil.h"

#include "platform/scene/GameObject.h"

PoolUtil& PoolUtil::Instance() {
    static PoolUtil pool;
    return pool;
}

std::string PoolUtil::KeyOf(std::string_view object_name) {
    static constexpr std::string_view kClone = "(Clone)";
    std::string key(object_name);
    for (size_t at = key.find(kClone); at != std::string::npos; at = key.find(kClone, at)) key.erase(at, kClone.size());
    return key;
}

void PoolUtil::Queue::push_back(Ref<GameObject> ref) {
    if (count_ == ring_.size()) {
        // Full: unroll the ring into a buffer twice the size, oldest first.
        std::vector<Ref<GameObject>> grown;
        grown.reserve(ring_.empty() ? 8 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i) grown.push_back(ring_[(head_ + i) % ring_.size()]);
        // Fills the free slots with empty references, so that ring_.size() counts slots. If 8 full
        // slots have head_ at 3, they are copied in the order 3 to 7, then 0 to 2, and the new
        // entry goes to slot 8.
        grown.resize(grown.capacity());
        ring_.swap(grown);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = ref;
    ++count_;
}

Ref<GameObject> PoolUtil::Queue::pop_front() {
    // The queue must not be empty: the modulo would divide by zero on an unused ring, and count_
    // would wrap below zero.
    Ref<GameObject> ref = ring_[head_];
    ring_[head_].Reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return ref;
}

GameObject* PoolUtil::GetObject(std::string_view obj_name) {
    auto found = objectPool.find(obj_name);
    if (found == objectPool.end() || found->second.empty()) return nullptr;
    GameObject* obj = found->second.pop_front().Get();
    if (!obj || obj->IsDestroying()) return nullptr;
    obj->SetActive(true);
    return obj;
}

void PoolUtil::PushObject(GameObject* obj) {
    if (!obj) return;
    static constexpr std::string_view kClone = "(Clone)";
    // Repeats KeyOf's stripping in a member buffer, whose capacity is reused, instead of building
    // a new string for each object.
    key_buffer_.assign(obj->name());
    for (size_t at = key_buffer_.find(kClone); at != std::string::npos; at = key_buffer_.find(kClone, at))
        key_buffer_.erase(at, kClone.size());
    auto found = objectPool.find(std::string_view(key_buffer_));
    if (found == objectPool.end()) found = objectPool.emplace(key_buffer_, Queue()).first;
    found->second.push_back(Ref<GameObject>(obj));
    obj->SetActive(false);
}

size_t PoolUtil::Count(std::string_view obj_name) const {
    auto found = objectPool.find(obj_name);
    return found == objectPool.end() ? 0 : found->second.size();
}
