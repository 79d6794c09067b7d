#pragma once
// LevelUpBeat is the moment between a filled experience bar and the level-up choice: a burst of
// light around the hero, then the run slows to a stop over a quarter of a second of real time
// (ease-out), and only then is the run paused and the choice opened. The hero cannot be hurt while
// it slows, so the beat costs the player nothing. The levelling (GemManager) calls Begin. A pause
// screen or a box that stops the run meanwhile holds the beat too: it goes on once the run does.
// Without the beat's object in the scene the choice opens at once, as it always did.
// Scene object "LevelUpBeat" of the main scene.

#include "platform/scene/Behaviour.h"

class GameObject;

class LevelUpBeat : public Behaviour {
public:
    static constexpr float kEaseSeconds = 0.25f;

    static LevelUpBeat* Instance() { return instance; }
    // The burst at `hero` (may be null) and the ease into the pause, or the pause and the choice at
    // once when there is no beat in the scene.
    static void Begin(GameObject* hero);
    // The run is slowing towards a level-up choice.
    static bool Easing() { return instance && instance->easing_; }
    // The pause and the choice now (the end of the ease).
    static void Finish();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void OpenChoice();

    static inline LevelUpBeat* instance = nullptr;
    bool easing_ = false;
    float elapsed_ = 0;
};
