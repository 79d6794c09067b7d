/*
 * The joystick's callbacks only store the latest axis; each physics step turns it into velocity
 * and facing. The callbacks capture this object, so OnDestroy has to unsubscribe what Start
 * subscribed.
 */
#include "app/sandbox/SandboxWalker.h"

#include <cmath>

#include "platform/input/VirtualJoystick.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(SandboxWalker);

void SandboxWalker::Load(const JsonValue& fields) {
    speed = fields.Get("speed").AsFloat(speed);
    joystick = fields.Get("joystick").AsString(joystick);
}

void SandboxWalker::Start() {
    GameObject* controls = gameObject()->world()->Find(joystick);
    VirtualJoystick* stick = controls ? controls->GetComponent<VirtualJoystick>() : nullptr;
    // With no joystick the axis stays zero and the body stands still.
    if (!stick) return;
    stick_ = stick;
    move_token_ = stick->onMove.Subscribe([this](Vector2 axis) { axis_ = axis; });
    // Without this reset the last axis would keep the body walking after release.
    end_token_ = stick->onMoveEnd.Subscribe([this] { axis_ = Vector2(0, 0); });
}

void SandboxWalker::OnDestroy() {
    if (VirtualJoystick* stick = stick_.Get()) {
        stick->onMove.Unsubscribe(move_token_);
        stick->onMoveEnd.Unsubscribe(end_token_);
    }
}

void SandboxWalker::FixedUpdate() {
    // Up on the stick walks away from the camera (+z), right walks right (+x).
    const Vector3 velocity(axis_.x * speed, 0, axis_.y * speed);
    if (Rigidbody* body = gameObject()->GetComponent<Rigidbody>()) {
        body->SetVelocity(velocity);
    } else {
        // With no Rigidbody to carry the velocity, the step's distance is applied directly.
        transform()->Translate(velocity * World::kFixedDeltaTime);
    }
    // Standing still keeps the last facing, as a zero vector has no direction.
    if (glm::length(velocity) > 0.01f)
        transform()->SetRotation(Math::LookRotation(glm::normalize(velocity)));
}
