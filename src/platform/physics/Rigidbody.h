#pragma once
// Rigidbody makes its object a moving body of the physics: dynamic (moved by its velocity and pushed
// by other solid bodies, as the hero and the monsters are) or kinematic (moved only by code, pushing
// but never pushed, as a dying monster is). Colliders on the object and its children are its shape.
// The object's transform follows the body after every physics step; moving the transform by code
// moves the body (a teleport) before the next one. Velocities live on the ground plane: the y part
// of a velocity is ignored, and angular velocity is the turn about the world's up axis (its y part),
// in radians per second. A kinematic body's velocities read zero and setting them does nothing.
// Mass is the body's whole mass (triggers weigh nothing); it turns about its centre of mass.
// Templates carry { "type": "Rigidbody", "isKinematic": false, "mass": 1,
// "drag": 0, "angularDrag": 0.05, "freezeRotation": false }.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

struct BodyRecord;

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    // A copy (a clone's) has the same settings and starts at rest, as a newly built body does.
    Rigidbody(const Rigidbody& other)
        : Behaviour(other),
          mass_(other.mass_),
          drag_(other.drag_),
          angular_drag_(other.angular_drag_),
          is_kinematic_(other.is_kinematic_),
          freeze_rotation_(other.freeze_rotation_) {}
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    bool isKinematic() const { return is_kinematic_; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angular_drag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freeze_rotation_; }
    void SetFreezeRotation(bool freeze);

    // Where the body is (on the plane, at the object's height).
    Vector3 position() const;
    // Places the body (and its object) at `target` just before the next physics step, as moving the
    // transform would; a kinematic body's triggers report what they pass on the way.
    void MovePosition(const Vector3& target);

    void Load(const JsonValue& fields) override;

protected:
    // Physics components live by their enable/disable lifecycle only and have nothing to do each
    // frame, so they stay out of the World's tick lists (a fight has a thousand of them).
    void OnAttach() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;

    BodyRecord* record_ = nullptr;
    // Velocities set while there is no body yet; the body starts with them.
    Vector2 pending_velocity_{0, 0};
    float pending_angular_velocity_ = 0;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool is_kinematic_ = false;
    bool freeze_rotation_ = false;
};
