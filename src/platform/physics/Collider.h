#pragma once
// Collider is the shape a scene object has for the physics. Shapes stand upright (a sphere, or a
// capsule along the world's up axis), so on the battlefield's ground plane each is a circle of its
// radius times the object's scale; world (x, z) is the plane. A trigger only reports contacts
// (OnTriggerEnter/OnTriggerExit); a solid collider also pushes and reports OnCollisionEnter.
//
// A collider belongs to the body of the nearest Rigidbody on its own object or above it in the
// hierarchy (a hero's pick-up sphere on a child joins the hero's body); with none it is a fixed body
// of its own that follows its transform when code moves it. Its physics layer is its object's layer,
// read again every step; a child collider's place on its parent's body is taken when it is enabled.
// Templates carry { "type": "SphereCollider", "radius": 0.5, "isTrigger": true, "center": [0,0,0] }.
// A collider takes part while it is enabled and its object is active; PhysicsWorld does the work.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class Rigidbody;
struct PhysicsFixture;

class Collider : public Behaviour {
public:
    Collider() = default;
    // A copy (a clone's) has the same shape and joins the physics when it is enabled.
    Collider(const Collider& other)
        : Behaviour(other), radius_(other.radius_), is_trigger_(other.is_trigger_), center_(other.center_) {}
    ~Collider() override;

    float radius() const { return radius_; }
    // Takes effect at once, keeping the contacts that still overlap (the gem pick-up radius grows
    // under gems already inside it without touching them again).
    void SetRadius(float radius);
    bool isTrigger() const { return is_trigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's own space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    int layer() const;

    // The Rigidbody whose body this collider is part of, or null while it is not taking part or is
    // a fixed body of its own.
    Rigidbody* attachedRigidbody() const;
    // The circle's radius on the ground plane: radius() times the object's scale.
    float worldRadius() const;
    // Centre of the circle in world space (at the object's height).
    Vector3 worldCenter() const;
    // True while the collider is in the physics (enabled, object active, a physics world present).
    bool takingPart() const { return fixture_ != nullptr; }

    void Load(const JsonValue& fields) override;

protected:
    // How the object's scale stretches the radius: spheres take the largest axis, upright capsules
    // the largest of x and z.
    virtual float ScaleOf(const Vector3& lossy_scale) const = 0;

    // Physics components live by their enable/disable lifecycle only and have nothing to do each
    // frame, so they stay out of the World's tick lists (a fight has a thousand of them).
    void OnAttach() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;
    friend class ContactDelivery;
    void Refresh();

    PhysicsFixture* fixture_ = nullptr;
    float radius_ = 0.5f;
    bool is_trigger_ = false;
    Vector3 center_{0, 0, 0};
};
