#pragma once
// Private to the physics facility. ContactDelivery turns the contacts recorded during a step into
// calls of OnTriggerEnter / OnTriggerExit / OnCollisionEnter on the behaviours of both objects (and
// of the Rigidbody's object when a child collider was touched), after the step. It notes who is who
// before any handler runs, so that a handler pooling or destroying objects only silences the
// contacts of those objects that are still to come.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/internal/ContactRecorder.h"
#include "platform/scene/Ref.h"

class Behaviour;
class Collider;
class GameObject;

class ContactDelivery {
public:
    void Gather(const std::vector<RecordedContact>& contacts);
    void Deliver();

private:
    struct Side {
        Collider* collider;
        GameObject* object;
        ObjectHandle handle;
        GameObject* body_object;  // the Rigidbody's object when it is not the collider's own
        ObjectHandle body_handle;
        uint32_t fixture_id;
    };
    enum class Kind : uint8_t { kTriggerEnter, kTriggerExit, kCollisionEnter };
    struct Entry {
        Kind kind;
        Side a;
        Side b;
    };

    static Side SideOf(const PhysicsFixture* f);
    static bool TakesPart(const Side& s);
    void AddReceivers(GameObject* object);

    std::vector<Entry> entries_;
    std::vector<std::pair<Behaviour*, GameObject*>> receivers_;
};
