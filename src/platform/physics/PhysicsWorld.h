#pragma once
// PhysicsWorld is the rigid-body physics of one World, on the ground plane: it keeps a body for every
// Rigidbody and for every collider without one, steps them once per fixed step and then tells the
// behaviours what touched what. The program makes one right after its World (GameApp, tests):
//     World world;
//     PhysicsWorld physics(world);   // reads the collision matrix from "Physics/layers"
// and lets it go before the World. Colliders and Rigidbodies find it through PhysicsWorld::Of.
//
// One fixed step, after every behaviour's FixedUpdate: transforms moved by code are written to their
// bodies; Box2D steps (8 velocity, 3 position iterations); bodies are written back to transforms;
// contacts gathered during the step are delivered to every behaviour (enabled or not) on both
// objects, and on the object of the Rigidbody a child collider belongs to, each with the other
// collider. Handlers run outside the physics step, so they may move, deactivate or destroy objects;
// a contact whose collider has stopped taking part (deactivated, disabled, destroyed) by then is not
// delivered, and leaving by deactivation reports no exit.
//
// Box2D tests which pairs touch at the start of its step, where code last put things: a trigger
// moved by code is tested where it was put, but bodies that the step itself pushes into each other
// are reported one step (0.02 s) later. A trigger on a kinematic or fixed body that code moves,
// however far in one go, reports everything it passed on the way, in the order it met them. Two
// bodies meet only if at least one of them is dynamic. At time scale 0 there are no fixed steps,
// so the physics stands still.
//
// With the crowd on the grid (CrowdSettings), the crowd's solid bodies do not meet each other in
// Box2D and report no contacts among themselves; right after Box2D's step they are parted over a
// uniform grid (and out of the solid bodies they meet, which the grid does not move), before the
// transforms are written back.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/CrowdSettings.h"
#include "platform/scene/Math.h"
#include "platform/scene/WorldSystem.h"

class World;
class Collider;
class Rigidbody;

class PhysicsWorld : public WorldSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Reads the collision matrix from "Physics/layers" (falling back to "every layer meets every
    // layer" with a logged error when that fails).
    // The crowd's setting comes from the same file.
    explicit PhysicsWorld(World& world);
    // Box2D parts the crowd until SetCrowd says otherwise.
    PhysicsWorld(World& world, const CollisionMatrix& matrix);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of that World, or null if it has none.
    static PhysicsWorld* Of(const World* world);

    const CollisionMatrix& matrix() const;
    // Replaces the matrix; pairs that no longer meet part at the next step.
    void SetMatrix(const CollisionMatrix& matrix);

    const CrowdSettings& crowd() const;
    // Switches who parts the crowd; touching pairs handed from Box2D to the grid end in Box2D at the
    // next step as if they had parted, and the other way round Box2D finds them at the next step.
    void SetCrowd(const CrowdSettings& crowd);

    // Colliders taking part whose circle overlaps the circle (center.x, center.z, radius) and whose
    // layer is in `layer_mask`, appended to `out`.
    void OverlapCircle(const Vector3& center, float radius, uint32_t layer_mask, std::vector<Collider*>& out,
                       bool include_triggers = true) const;

    // Bodies taking part in the steps (enabled), for tests and the debug overlay.
    int activeBodyCount() const;
    // True only while Box2D is stepping; no game code runs then.
    bool stepping() const;

    void FixedStep(float fixed_dt) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void AttachCollider(Collider* collider);
    void DetachCollider(Collider* collider);
    void EnableRigidbody(Rigidbody* body);
    void DisableRigidbody(Rigidbody* body);
    void RemoveRigidbody(Rigidbody* body);
    void ApplyBodySettings(Rigidbody* body);
    void SetKinematic(Rigidbody* body, bool kinematic);
    void RefreshCollider(Collider* collider);

    World* world_;
    std::unique_ptr<Impl> impl_;
};
