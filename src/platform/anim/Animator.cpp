/*
 * Plays clips by difference: each frame the old contribution of a clip is swapped for its new one
 * on the target's transform, so motion from elsewhere survives. LateUpdate picks the state, then
 * either enters it or advances its time, and finally applies the clips. The list of applied values
 * runs parallel to the clips of the current state, so the two must change together.
 */
#include "platform/anim/Animator.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(Animator)

namespace {
// Math::Euler, with the turns about the axes a clip leaves still skipped (most clips turn about one).
Quaternion Turn(const Vector3& degrees) {
    // The turns combine as Y * X * Z, so the Z turn acts first on the model; changing the order
    // would change every clip that turns about several axes.
    const Vector3 r = degrees * Math::kDeg2Rad;
    Quaternion q{1, 0, 0, 0};
    if (r.y != 0) q = glm::angleAxis(r.y, Vector3(0, 1, 0));
    if (r.x != 0) q = q * glm::angleAxis(r.x, Vector3(1, 0, 0));
    if (r.z != 0) q = q * glm::angleAxis(r.z, Vector3(0, 0, 1));
    return q;
}

// Puts `value` of a clip on the transform in place of `previous` (for a rotation: `turn`, updated),
// keeping whatever else moved it.
void Replace(Transform* t, AnimClip::Property property, const Vector3& previous, const Vector3& value, Quaternion& turn) {
    switch (property) {
        case AnimClip::Property::Position: t->SetLocalPosition(t->localPosition() + (value - previous)); break;
        case AnimClip::Property::Rotation: {
            const Quaternion next = Turn(value);
            // The conjugate of a unit quaternion is its inverse: a rotation R * old becomes R *
            // next, leaving R as other code set it.
            t->SetLocalRotation(t->localRotation() * glm::conjugate(turn) * next);
            turn = next;
            break;
        }
        case AnimClip::Property::Scale: {
            Vector3 s = t->localScale();
            // Swaps factors: a scale of 2 going from factor 1 to 1.2 becomes 2.4, and going back
            // gives 2.4 / 1.2 * 1 = 2. The zero test avoids a division by zero.
            for (int i = 0; i < 3; ++i) s[i] = previous[i] != 0 ? s[i] / previous[i] * value[i] : s[i];
            t->SetLocalScale(s);
            break;
        }
    }
}
}  // namespace

void Animator::Load(const JsonValue& f) {
    speed_ = f.Get("speed").AsFloat(speed_);
    unscaled_ = f.Get("update").AsStringView() == "unscaled";
    f.Get("parameters").ForEachMember([&](std::string_view name, JsonValue v) { parameters_[std::string(name)] = v.AsInt(); });
    JsonValue states = f.Get("states");
    for (size_t i = 0; i < states.Size(); ++i) {
        JsonValue s = states[i];
        State state;
        state.name = s.Get("name").AsString();
        s.Get("when").ForEachMember([&](std::string_view name, JsonValue v) { state.when.emplace_back(std::string(name), v.AsInt()); });
        JsonValue clips = s.Get("clips");
        for (size_t c = 0; c < clips.Size(); ++c) state.clips.push_back(AnimClip::FromJson(clips[c]));
        states_.push_back(std::move(state));
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) parameters_.emplace(std::string(name), value);
    else it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second;
}

// Earlier states win when several match. A state without conditions keeps `all` true, and -1 means
// that none fits.
int Animator::MatchState() const {
    for (size_t i = 0; i < states_.size(); ++i) {
        bool all = true;
        for (const auto& [name, value] : states_[i].when) all = all && GetInteger(name) == value;
        if (all) return static_cast<int>(i);
    }
    return -1;
}

GameObject* Animator::TargetOf(const AnimClip& clip) const {
    return clip.target.empty() ? gameObject() : gameObject()->Find(clip.target);
}

// Swaps every applied value for the clip's neutral one. It finds the clips through current_, so it
// has to run before current_ changes; targets that no longer resolve are skipped.
void Animator::TakeOff() {
    if (current_ >= 0) {
        const State& state = states_[static_cast<size_t>(current_)];
        for (size_t i = 0; i < applied_.size() && i < state.clips.size(); ++i)
            if (GameObject* target = applied_[i].target.Get())
                Replace(target->transform(), state.clips[i].property, applied_[i].value, state.clips[i].Neutral(),
                        applied_[i].turn);
    }
    applied_.clear();
}

void Animator::Enter(int state) {
    TakeOff();
    current_ = state;
    time_ = 0;
    if (state < 0) return;
    // Starting from the neutral value makes the first Replace add the clip's full value.
    for (const AnimClip& clip : states_[static_cast<size_t>(state)].clips) applied_.push_back({TargetOf(clip), clip.Neutral()});
}

void Animator::ApplyClips() {
    if (current_ < 0) return;
    const State& state = states_[static_cast<size_t>(current_)];
    for (size_t i = 0; i < applied_.size(); ++i) {
        GameObject* target = applied_[i].target.Get();
        if (!target) continue;
        Vector3 value = state.clips[i].Evaluate(time_);
        Replace(target->transform(), state.clips[i].property, applied_[i].value, value, applied_[i].turn);
        applied_[i].value = value;
    }
}

void Animator::LateUpdate() {
    int match = MatchState();
    // The frame that enters a state does not advance time, so its clips are first shown at time 0.
    if (match != current_) {
        Enter(match);
    } else {
        time_ += (unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
    }
    ApplyClips();
}

void Animator::OnEnable() {
    // Re-entered from the start when the object comes back (a pooled monster), not where it left off.
    current_ = -1;
    // Only forgets the records; the motion itself was already taken off in OnDisable.
    applied_.clear();
}

void Animator::OnDisable() {
    TakeOff();
    current_ = -1;
}

// A state without clips counts as finished at once, while a single wave keeps its state unfinished
// for good.
bool Animator::stateFinished() const {
    const State* state = currentState();
    if (!state) return false;
    for (const AnimClip& clip : state->clips)
        if (!clip.Finished(time_)) return false;
    return true;
}
