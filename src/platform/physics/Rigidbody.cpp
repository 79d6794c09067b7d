/*
 * Keeps a body's settings and speeds and passes them to Box2D once record_ points at a body. Until
 * then velocities wait in the pending fields; afterwards they go straight to the b2Body. Settings
 * are stored here first either way, then applied through the PhysicsWorld found from the object's
 * world. The enable, disable and detach hooks hand the component to that same PhysicsWorld.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
// Looked up afresh on each call; callers check for null, since a World may have no PhysicsWorld.
PhysicsWorld* PhysicsOf(const Component* c) { return PhysicsWorld::Of(c->gameObject()->world()); }
}  // namespace

Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::velocity() const {
    if (!record_) return Vector3(pending_velocity_.x, 0, pending_velocity_.y);
    b2Vec2 v = record_->body->GetLinearVelocity();
    return Vector3(v.x, 0, v.y);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // A kinematic body goes only where code puts it; its velocity stays zero.
    if (is_kinematic_) return;
    if (record_) {
        record_->body->SetLinearVelocity(b2Vec2(v.x, v.z));
    } else {
        pending_velocity_ = Vector2(v.x, v.z);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    // Box2D's angle runs opposite to the turn about the up axis, so the sign flips here and in the
    // setter. The pending value already has Box2D's sign: setting y = 2 stores -2 and reads back
    // as 2.
    float w = record_ ? record_->body->GetAngularVelocity() : pending_angular_velocity_;
    return Vector3(0, -w, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (is_kinematic_) return;
    if (record_) {
        record_->body->SetAngularVelocity(-w.y);
    } else {
        pending_angular_velocity_ = -w.y;
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == is_kinematic_) return;
    is_kinematic_ = kinematic;
    if (kinematic) {
        // Otherwise speeds set earlier would still be waiting if the body turned dynamic again
        // before it was built.
        pending_velocity_ = Vector2(0);
        pending_angular_velocity_ = 0;
    }
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->SetKinematic(this, kinematic);
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->ApplyBodySettings(this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->ApplyBodySettings(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angular_drag_ = drag;
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->ApplyBodySettings(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freeze_rotation_ = freeze;
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->ApplyBodySettings(this);
}

Vector3 Rigidbody::position() const {
    // The height stays the transform's, as the Box2D plane holds only x and z.
    Vector3 p = transform()->position();
    if (record_ && record_->enabled) {
        b2Vec2 b = record_->body->GetPosition();
        p.x = b.x;
        p.z = b.y;
    }
    return p;
}

void Rigidbody::MovePosition(const Vector3& target) {
    if (record_ && record_->enabled) {
        // A second call before the step replaces the first target; target.y is not kept.
        record_->has_target = true;
        record_->target = b2Vec2(target.x, target.z);
    } else {
        // Not in the physics: there is only the transform to move.
        transform()->SetPosition(target);
    }
}

void Rigidbody::Load(const JsonValue& fields) {
    // Each field's current value is passed as its fallback.
    is_kinematic_ = fields.Get("isKinematic").AsBool(is_kinematic_);
    mass_ = fields.Get("mass").AsFloat(mass_);
    drag_ = fields.Get("drag").AsFloat(drag_);
    angular_drag_ = fields.Get("angularDrag").AsFloat(angular_drag_);
    freeze_rotation_ = fields.Get("freezeRotation").AsBool(freeze_rotation_);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* p = PhysicsOf(this)) {
        p->EnableRigidbody(this);
    } else {
        // Shared by all rigidbodies, so the warning is logged once however many are enabled.
        static bool warned = false;
        if (!warned) Log::Warning("physics: a rigidbody was enabled in a World without a PhysicsWorld");
        warned = true;
    }
}

void Rigidbody::OnDisable() {
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->DisableRigidbody(this);
}

void Rigidbody::OnDetach() {
    if (record_)
        if (PhysicsWorld* p = PhysicsOf(this)) p->RemoveRigidbody(this);
    Behaviour::OnDetach();
}

REGISTER_COMPONENT(Rigidbody)
