#pragma once
// Private to the physics facility. ContactRecorder is what Box2D calls during a step: it filters new
// pairs through the collision matrix (each fixture's layer is kept in its filter's group index,
// which nothing else reads since this filter replaces Box2D's own) and writes down contacts that begin and end, to be delivered
// after the step by PhysicsWorld. It also keeps which pairs touch, so that switching a body between
// kinematic and dynamic (which makes Box2D drop and rebuild its contacts) does not report pairs that
// never parted as new ones.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/RecyclingAllocator.h"

struct RecordedContact {
    PhysicsFixture* a;
    PhysicsFixture* b;
    uint64_t key;
    bool begin;    // began touching; otherwise parted
    bool sensor;   // either side is a trigger
    bool dropped;  // superseded by a trigger sweep's ordered report
};

class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(const CollisionMatrix* matrix) : matrix_(matrix) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // Solid circles of this layer do not meet each other in Box2D (the crowd's grid parts them);
    // -1 leaves every pair to the matrix.
    void SetCrowdLayer(int layer) { crowd_layer_ = layer; }
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void BeginStep();
    void EndStep();
    // Around b2Body::SetType: contacts Box2D drops then are expected back at the next step.
    void BeginTypeChange() { type_change_ = true; }
    void EndTypeChange() { type_change_ = false; }

    bool IsTouching(uint64_t key) const { return touching_.count(key) != 0; }
    // Index in contacts() of this step's contact for the pair, or -1.
    int FindThisStep(uint64_t key);
    std::vector<RecordedContact>& contacts() { return contacts_; }

private:
    enum class PairState : uint8_t { kTouching, kAwaitingReturn };

    const CollisionMatrix* matrix_;
    // Pairs begin and part every step: their nodes are recycled, not allocated each time.
    std::unordered_map<uint64_t, PairState, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       RecyclingAllocator<std::pair<const uint64_t, PairState>>>
        touching_;
    std::vector<uint64_t> awaiting_return_;
    std::vector<RecordedContact> contacts_;
    // This step's contacts by pair key, sorted, built on the first lookup of the step.
    std::vector<std::pair<uint64_t, int>> step_index_;
    bool step_index_built_ = false;
    int crowd_layer_ = -1;
    bool in_step_ = false;
    bool type_change_ = false;
};
