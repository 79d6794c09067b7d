#pragma once
// Animator plays a model's procedural clips from integer parameters, the way the hero ("play":
// 0 dead, 1 walking, 2 idle), the monsters ("play": 1 alive, 0 dying) and the boxes ("open": 1)
// are animated. Game code sets parameters and the playback speed; each frame, after every
// behaviour's Update, the animator picks the first state whose conditions all hold and moves its
// clips on by the frame time × speed. Entering a state starts its clips from the beginning; the
// clips of the state left are taken back off the model. Clips add their motion to the transforms
// they move, so other code can still place and turn the same objects (turning them in the parent's
// frame, ahead of the clips' turns, keeps both exact). Give each object at most one rotation clip
// per state: turns taken back off in another order than they went on would not come off clean. Animate a child model rather
// than a physics body.
// Template fields:
//   "speed": 1, "update": "scaled" | "unscaled" (unscaled keeps playing while the game is paused),
//   "parameters": {"play": 2},
//   "states": [{"name": "walk", "when": {"play": 1}, "clips": [AnimClip, ...]}, ...]
// A state without "when" always matches: put it last as the default.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        std::vector<std::pair<std::string, int>> when;
        std::vector<AnimClip> clips;
    };

    void Load(const JsonValue& fields) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetInteger(std::string_view name, int value);
    // 0 for a parameter never set.
    int GetInteger(std::string_view name) const;
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    void AddState(State state) { states_.push_back(std::move(state)); }
    const std::vector<State>& states() const { return states_; }
    // The state playing, or null; its name is "" for an unnamed state.
    const State* currentState() const { return current_ >= 0 ? &states_[static_cast<size_t>(current_)] : nullptr; }
    // Seconds of clip time since the state was entered (already × speed).
    float stateTime() const { return time_; }
    // Every clip of the current state is a ramp that has reached its end.
    bool stateFinished() const;

protected:
    // A clone plays from its own first state on its own objects; what the original's clips put on
    // the transforms is copied with them.
    void OnCloned() override {
        current_ = -1;
        time_ = 0;
        applied_.clear();
    }

private:
    struct Applied {
        Ref<GameObject> target;
        Vector3 value;  // what this clip has added to the target so far
        // For a rotation clip, that value as a turn, kept so that taking it back off costs no
        // trigonometry: a crowd's gaits turn hundreds of parts every frame.
        Quaternion turn{1, 0, 0, 0};
    };

    int MatchState() const;
    void Enter(int state);
    void ApplyClips();
    void TakeOff();
    GameObject* TargetOf(const AnimClip& clip) const;

    std::map<std::string, int, std::less<>> parameters_;
    std::vector<State> states_;
    float speed_ = 1;
    bool unscaled_ = false;

    int current_ = -1;
    float time_ = 0;
    std::vector<Applied> applied_;  // one per clip of the current state
};
