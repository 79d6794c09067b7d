#pragma once
// Private to the physics facility (src/platform/physics): the Box2D side of one body and of one
// collider's shape, kept by PhysicsWorld. Rigidbody and Collider hold pointers to these; nothing
// outside this folder includes this header, so Box2D stays behind our own classes.

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/Math.h"

class Collider;
class GameObject;
class Rigidbody;
struct BodyRecord;

// One collider's circle on a body.
struct PhysicsFixture {
    Collider* collider = nullptr;
    BodyRecord* record = nullptr;
    b2Fixture* fixture = nullptr;
    uint32_t id = 0;  // new for every time a collider joins; contact pairs are keyed by it
    int layer = 0;    // the object's layer when last looked at
    float radius = 0; // the circle's radius in use
    bool sensor = false;
    bool offset = false;  // the circle's centre is off the body's origin
};

// One Box2D body: a Rigidbody's (with the colliders below it) or a lone collider's fixed body.
struct BodyRecord {
    b2Body* body = nullptr;
    GameObject* owner = nullptr;     // the object whose transform the body follows
    Rigidbody* rigidbody = nullptr;  // null for a fixed body of one collider
    std::vector<PhysicsFixture*> fixtures;
    // The transform as last written to or read from the body; a difference means code moved it.
    Vector3 synced_position{0, 0, 0};
    Quaternion synced_rotation{1, 0, 0, 0};
    // The body's place after that sync.
    b2Vec2 body_position{0, 0};
    float body_angle = 0;
    size_t index = 0;  // slot in PhysicsWorld's record list
    int sensor_count = 0;
    // Shapes away from the body's origin. Without any, the body's angle changes nothing in the
    // physics, so turning the object leaves the body alone; with some, the body's angle is kept
    // equal to the object's heading.
    int offset_shapes = 0;
    bool dynamic = false;  // mirrors the body's type, read without touching Box2D's memory
    bool enabled = false;
    // Took part in the last step; a body enabled since has nowhere it "came from" to sweep.
    bool stepped = false;
    bool has_target = false;  // MovePosition waiting for the next step
    b2Vec2 target{0, 0};
};

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

inline PhysicsFixture* FixtureOf(const b2Fixture* f) {
    return reinterpret_cast<PhysicsFixture*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
