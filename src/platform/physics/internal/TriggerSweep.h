#pragma once
// Private to the physics facility. TriggerSweep finds what a trigger passed on its way when code
// moved it (a bullet flies a long way in one frame; Box2D only tests where it ends up). Before the
// step it sweeps each moved trigger's circle along its path against everything as Box2D is about to
// see it; after the step it reports, in the order they were met, every collider crossed without
// touching at either end as entered-and-left, and moves Box2D's own "began touching" reports for
// that trigger into the same order.

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/CellGrid.h"
#include "platform/physics/internal/ContactRecorder.h"

// A kinematic or fixed body with triggers that code moved before this step, and where it was.
struct SweptBody {
    BodyRecord* record;
    b2Transform from;
};

class TriggerSweep {
public:
    // Before the step, with every body where the step will test it. Only dynamic bodies can meet a
    // kinematic or fixed trigger, so only they are looked at.
    void Prepare(const std::vector<SweptBody>& swept, const std::vector<BodyRecord*>& records,
                 const CollisionMatrix& matrix);
    // After the step: adds the ordered reports to the recorder's contacts.
    void Report(ContactRecorder& recorder);

    // Earliest fraction t in [0, 1] of the move p0 -> p1 at which a circle there is within `reach`
    // of `c`; false if it never is.
    static bool EntryTime(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& c, float reach, float* t);

private:
    struct Hit {
        PhysicsFixture* trigger;
        PhysicsFixture* other;
        float t;
        bool passed_through;
    };
    struct Target {
        b2Vec2 center;
        float radius;
        int layer;
        PhysicsFixture* fixture;
    };
    CellGrid grid_;
    std::vector<Target> targets_;
    std::vector<Hit> hits_;     // every trigger's hits, grouped by trigger
    std::vector<size_t> runs_;  // where each trigger's group starts in hits_
    std::vector<Hit> ordered_;
};
