#pragma once
// PoolUtil keeps inactive scene objects for reuse, keyed by name, so bullets, gems, monsters,
// lightning strikes and damage numbers spawned many times a second are not built and destroyed each
// time. One pool for the process, made on first use. Objects stay theirs: a pooled object destroyed
// with its scene is simply skipped when its turn comes.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

class GameObject;

class PoolUtil {
public:
    static PoolUtil& Instance();

    // The oldest object queued under this name, activated; null when the queue is missing or empty,
    // or when that object no longer exists (its entry is used up all the same). Creates no queue.
    GameObject* GetObject(std::string_view obj_name);
    // Queues the object under its name without "(Clone)" and deactivates it.
    void PushObject(GameObject* obj);

    // Objects waiting under this name (destroyed ones included until their turn).
    size_t Count(std::string_view obj_name) const;
    void Clear() { objectPool.clear(); }

    static std::string KeyOf(std::string_view object_name);

private:
    // First in, first out, on one ring buffer that only ever grows: pooling and taking objects back
    // allocates nothing once the queue has held as many as it will hold (a deque frees and takes a
    // block every few dozen objects).
    class Queue {
    public:
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        void push_back(Ref<GameObject> ref);
        Ref<GameObject> pop_front();

    private:
        std::vector<Ref<GameObject>> ring_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    // Looked up by string_view without building a key text, so taking and putting back allocate nothing
    // once a name's queue exists.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Queue, KeyHash, std::equal_to<>> objectPool;
    std::string key_buffer_;
};
