#pragma once
// Private to the physics facility. TriggerSweep finds what a trigger passed on its way when code
// moved it (a bullet flies a long way in one frame; Box2D only tests where it ends up). After the
// step it sweeps each moved trigger's circle along its path and, in the order they were met,
// reports as entered-and-left every collider it crossed without touching before or after, and moves
// Box2D's own "began touching" reports for that trigger into the same order.

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ContactRecorder.h"

// A kinematic or fixed body with triggers that code moved before this step, and where it was.
struct SweptBody {
    BodyRecord* record;
    b2Vec2 from;
    float from_angle;
};

class TriggerSweep {
public:
    void Run(const std::vector<SweptBody>& swept, const CollisionMatrix& matrix, ContactRecorder& recorder,
             const b2World& world);

    // Earliest fraction t in [0, 1] of the move p0 -> p1 at which a circle there is within `reach`
    // of `c`; false if it never is.
    static bool EntryTime(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& c, float reach, float* t);

private:
    struct Hit {
        float t;
        PhysicsFixture* other;
        bool passed_through;  // entered and left within the move
    };
    std::vector<b2Fixture*> candidates_;
    std::vector<Hit> hits_;
};
