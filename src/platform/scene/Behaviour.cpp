/*
 * Keeps a behaviour's callbacks in step with its enabled flag and its object's activity.
 * GameObject calls ActivateLifecycle and DeactivateLifecycle when that activity changes, and
 * SetEnabled handles the flag alone. Two flags make Awake run once and OnEnable and OnDisable
 * alternate. Routines and delayed calls are handed to the World under this behaviour, so that they
 * can be ended together.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    // While the object is inactive or being built, only the flag is stored; ActivateLifecycle
    // reads it later.
    if (!go || !go->activeInHierarchy() || go->world()->IsBuilding(go)) return;
    if (value) {
        ActivateLifecycle();
    } else if (enable_called_) {
        // Cleared before the callback, so an OnDisable that deactivates its own object is not
        // called a second time.
        enable_called_ = false;
        OnDisable();
    }
}

void Behaviour::ActivateLifecycle() {
    World* world = gameObject()->world();
    if (!awoken_) {
        // Set before Awake, so an Awake that disables and re-enables its behaviour enters this
        // method again without repeating itself. A disabled behaviour on an active object still
        // gets Awake, but no OnEnable.
        awoken_ = true;
        Awake();
        // Awake may deactivate the object or disable the behaviour.
        if (!isActiveAndEnabled()) return;
    }
    if (enabled_ && !enable_called_) {
        enable_called_ = true;
        OnEnable();
        if (!started_) world->QueueStart(this);
    }
}

void Behaviour::DeactivateLifecycle() {
    World* world = gameObject()->world();
    if (enable_called_) {
        enable_called_ = false;
        OnDisable();
    }
    // Done even if OnDisable ran earlier, because disabling the behaviour leaves its routines and
    // delayed calls running. The null name cancels them under every name.
    world->routines().StopAll(this);
    world->CancelInvokes(this, nullptr);
}

void Behaviour::OnAttach() { gameObject()->world()->RegisterBehaviour(this); }
void Behaviour::OnDetach() {
    World* world = gameObject()->world();
    world->routines().StopAll(this);
    world->CancelInvokes(this, nullptr);
    world->UnregisterBehaviour(this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return gameObject()->world()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { gameObject()->world()->routines().Stop(id); }
void Behaviour::StopAllRoutines() { gameObject()->world()->routines().StopAll(this); }

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delay, float repeat_rate) {
    gameObject()->world()->AddInvoke(this, name, std::move(fn), delay, repeat_rate);
}
void Behaviour::CancelInvoke() { gameObject()->world()->CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { gameObject()->world()->CancelInvokes(this, &name); }
bool Behaviour::IsInvoking(const std::string& name) const { return gameObject()->world()->IsInvoking(this, name); }
