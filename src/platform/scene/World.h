#pragma once
// World is the scene and its frame loop: it owns every GameObject, the behaviour lists, the routine
// scheduler and the delayed calls, and drives them from Tick(real_dt). One World is current at a
// time (World::Current()); the game makes one at start-up, tests make one per case.
//
// One tick, in order: systems' BeginFrame; Start of behaviours that became active; fixed steps of
// 0.02 s of scaled time (FixedUpdate, systems' FixedStep, routines waiting for the physics step);
// Update; routines (next frame, scaled and real-time waits); delayed calls; systems' Update; LateUpdate;
// systems' LateUpdate and Render; end-of-frame routines; destruction of objects Destroy()ed this frame.
// Scaled time is real time × the time scale; at time scale 0 scaled time and physics stop while
// real-time waits go on.
//
// A frame runs at most kMaxFixedSteps fixed steps: its scaled time is capped at 0.1 s, so the game
// keeps real speed down to 10 frames per second and below that runs slower instead of piling up
// physics steps that would make the next frame slower still. Real time is not capped (real-time
// waits stay true to the clock); the unscaled frame time that tweens read is held to a third of a
// second.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/PrototypeStore.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/WorldSystem.h"

class Behaviour;

class World {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // The most fixed steps one frame runs, and so the most scaled time it covers (0.1 s).
    static constexpr int kMaxFixedSteps = 5;
    static constexpr float kMaxScaledDeltaTime = kMaxFixedSteps * kFixedDeltaTime;
    // The most unscaled frame time one frame reports.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Marks the object and its children for destruction at the end of this frame.
    void Destroy(GameObject* object);
    // Frees the object now (tests and teardown only).
    void DestroyImmediate(GameObject* object);
    // The first active root object or descendant with this name; "a/b" paths are walked from roots.
    GameObject* Find(std::string_view name_or_path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    void Tick(double real_dt);

    // Time, as the game reads it (see Time.h for the static accessors).
    float deltaTime() const { return in_fixed_step_ ? kFixedDeltaTime : delta_time_; }
    float unscaledDeltaTime() const { return unscaled_delta_time_; }
    double time() const { return time_; }
    double realtimeSinceStartup() const { return real_time_; }
    long frameCount() const { return frame_; }
    float timeScale() const { return time_scale_; }
    void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

    // A request to end the process with this exit code; the frame loop stops after the current tick.
    void Quit(int exit_code) {
        quit_requested_ = true;
        exit_code_ = exit_code;
    }
    bool quitRequested() const { return quit_requested_; }
    int exitCode() const { return exit_code_; }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    // Hears the very start of every tick, with the frame time it was given, and its very end: a
    // recording of the session tells what arrived during a frame from what arrived between frames.
    class TickListener {
    public:
        virtual ~TickListener() = default;
        virtual void BeforeTick(double real_dt) = 0;
        virtual void AfterTick() = 0;
    };
    void SetTickListener(TickListener* listener) { tick_listener_ = listener; }

    RoutineScheduler& routines() { return routines_; }
    // Prepared trees that template clones copy (see Templates).
    PrototypeStore& prototypes() { return prototypes_; }

    // Template building: lifecycle of objects under construction waits for FinishBuild.
    void BeginBuild(GameObject* object) { object->building_ = true; }
    void FinishBuild(GameObject* root);
    bool IsBuilding(const GameObject* object) const { return object->building_; }

    // Engine bookkeeping used by GameObject and Behaviour.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;
    bool IsRootActive(const GameObject*) const { return true; }
    void AddRoot(GameObject* object) { roots_.push_back(object); }
    void RemoveRoot(GameObject* object);
    std::vector<GameObject*>& MutableRoots() { return roots_; }
    size_t behaviourCount() const { return behaviour_count_; }

private:
    struct InvokeEntry {
        Behaviour* owner;
        std::string name;
        std::function<void()> fn;
        double wake;
        float repeat;
        long frame;
        bool cancelled;
    };

    void RunStarts();
    void RunInvokes();
    void DestroyPending();
    void FreeTree(GameObject* object);
    void ActivateBuilt(GameObject* object);
    void CompactBehaviours();

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // null where a behaviour left; compacted after the tick
    size_t behaviour_count_ = 0;
    bool behaviours_dirty_ = false;
    std::vector<Behaviour*> pending_start_;
    std::vector<Behaviour*> start_batch_;
    std::vector<GameObject*> pending_destroy_;
    std::vector<InvokeEntry> invokes_;
    std::vector<WorldSystem*> systems_;
    RoutineScheduler routines_;
    PrototypeStore prototypes_{*this};

    long frame_ = 0;
    double time_ = 0;
    double real_time_ = 0;
    double fixed_accumulator_ = 0;
    float delta_time_ = 0;
    float unscaled_delta_time_ = 0;
    float time_scale_ = 1;
    bool in_fixed_step_ = false;
    bool ticking_ = false;
    int target_frame_rate_ = 60;
    TickListener* tick_listener_ = nullptr;
    bool quit_requested_ = false;
    int exit_code_ = 0;
};
