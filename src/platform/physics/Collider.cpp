/*
 * Keeps a shape's settings and hands enabling, disabling and later changes to the World's
 * PhysicsWorld. The shared state is fixture_, which PhysicsWorld sets on attaching and clears on
 * detaching. While it is null the setters only store their values, which the next OnEnable passes
 * on by attaching the collider.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
// The static flag limits the warning to one per run, across all Worlds.
PhysicsWorld* PhysicsOf(const Component* c) {
    PhysicsWorld* p = PhysicsWorld::Of(c->gameObject()->world());
    if (!p) {
        static bool warned = false;
        if (!warned) Log::Warning("physics: a collider was enabled in a World without a PhysicsWorld");
        warned = true;
    }
    return p;
}

// A short array gives the whole fallback, so [1, 2] changes no axis; elements past the third are
// ignored.
Vector3 ReadVec3(const JsonValue& v, const Vector3& fallback) {
    if (!v.IsArray() || v.Size() < 3) return fallback;
    return Vector3(v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat());
}
}  // namespace

Collider::~Collider() = default;

void Collider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    Refresh();
}

void Collider::SetIsTrigger(bool trigger) {
    is_trigger_ = trigger;
    Refresh();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    Refresh();
}

void Collider::Refresh() {
    if (!fixture_) return;
    if (PhysicsWorld* p = PhysicsWorld::Of(gameObject()->world())) p->RefreshCollider(this);
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody* Collider::attachedRigidbody() const { return fixture_ ? fixture_->record->rigidbody : nullptr; }

float Collider::worldRadius() const { return radius_ * ScaleOf(transform()->lossyScale()); }

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center_); }

void Collider::Load(const JsonValue& fields) {
    radius_ = std::max(fields.Get("radius").AsFloat(radius_), 0.0f);
    is_trigger_ = fields.Get("isTrigger").AsBool(is_trigger_);
    center_ = ReadVec3(fields.Get("center"), center_);
}

void Collider::OnEnable() {
    if (PhysicsWorld* p = PhysicsOf(this)) p->AttachCollider(this);
}

void Collider::OnDisable() {
    if (!fixture_) return;
    if (PhysicsWorld* p = PhysicsWorld::Of(gameObject()->world())) p->DetachCollider(this);
}

// Leaves the physics here if OnDisable has not done so already; after a detach fixture_ is null,
// so the second call returns at once.
void Collider::OnDetach() {
    OnDisable();
    Behaviour::OnDetach();
}
