/*
 * Start looks up the target and the model once, and each physics step then sets a velocity
 * straight toward the target on the ground plane. `speed` is read afresh every step, so other code
 * can halt the chaser by setting it to 0, as SandboxBattle does for ice.
 */
#include "app/sandbox/SandboxChaser.h"

#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(SandboxChaser);

void SandboxChaser::Load(const JsonValue& fields) {
    target = fields.Get("target").AsString(target);
    speed = fields.Get("speed").AsFloat(speed);
}

void SandboxChaser::Start() {
    target_ = gameObject()->world()->Find(target);
    model_ = gameObject()->Find("model");
}

void SandboxChaser::FixedUpdate() {
    GameObject* goal = target_.Get();
    Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
    if (!goal || !body) return;
    Vector3 to = goal->transform()->position() - transform()->position();
    to.y = 0;
    const float distance = glm::length(to);
    // Within 0.01 units the body stops, which also keeps a zero distance out of the division.
    body->SetVelocity(distance > 0.01f ? to / distance * speed : Vector3(0));
    // The body never turns (its rotation is frozen); the model on it faces the way it goes.
    if (GameObject* model = model_.Get(); model && distance > 0.01f && speed > 0)
        model->transform()->SetLocalRotation(Math::Euler(Vector3(0, std::atan2(to.x, to.z) * Math::kRad2Deg, 0)));
}
