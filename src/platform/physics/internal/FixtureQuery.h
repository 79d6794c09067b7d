#pragma once
// Private to the physics facility: calls `fn(b2Fixture*)` for every fixture whose broad-phase box
// overlaps `box`. PhysicsWorld::OverlapCircle uses it.

#include <box2d/box2d.h>

#include <utility>

template <class Fn>
void QueryFixtures(const b2World& world, const b2AABB& box, Fn&& fn) {
    struct Callback : b2QueryCallback {
        Fn* fn;
        explicit Callback(Fn* f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override {
            (*fn)(fixture);
            return true;
        }
    } callback(&fn);
    world.QueryAABB(&callback, box);
}
