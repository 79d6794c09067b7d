#pragma once
// Behaviour is a component with a lifecycle and per-frame callbacks: the base of every manager and
// every game-object script. The World calls, in this order of a behaviour's life:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, just before the first frame tick in which it is active and enabled
//   FixedUpdate / Update / LateUpdate while active and enabled (after Start)
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when its object is destroyed (at the end of the frame)
// Deactivating the object ends every routine and delayed call the behaviour runs; disabling only the
// behaviour does not. Contact callbacks come from the physics system after each fixed step.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Collider;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy (a clone's) keeps whether it is enabled; its lifecycle starts afresh.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(Collider* /*other*/) {}

    // Starts a routine; it runs at once up to its first wait. The routine belongs to this behaviour.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `fn` after `delay` seconds of scaled time; with `repeat_rate` > 0, again every repeat_rate
    // seconds until cancelled. `name` is what CancelInvoke and IsInvoking look for.
    void Invoke(const std::string& name, std::function<void()> fn, float delay, float repeat_rate = 0);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    // Lifecycle bookkeeping, driven by GameObject and World.
    void ActivateLifecycle();
    void DeactivateLifecycle();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
    int update_index_ = -1;       // slot in the World's behaviour list
    // This behaviour's running routines, linked through the scheduler's slots, so ending them when
    // the object is deactivated walks only these.
    uint32_t first_routine_ = UINT32_MAX;
    int live_invokes_ = 0;  // delayed calls not yet cancelled or spent
};
