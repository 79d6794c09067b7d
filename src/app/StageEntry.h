#pragma once
// StageEntry begins a stage straight away, as the chapter screen's begin button does, from wherever
// the game is: the debug entry `game --stage ID` (a StageEntry object made at start-up begins its
// stage in the frame after the data are ready, skipping the hub) and the automation command "begin".
// It stands with the command line and the automation, over the screens it closes and opens.

#include <functional>
#include <string>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"

class StageEntry : public Behaviour {
public:
    // The chapter screen's steps for stage `stage_id`: the run state (stage, its monster hit-point
    // bonus, whether it continues the saved chapter), every open screen closed, then the run begun
    // and the run screen opened. "" on success, else why nothing was begun.
    static std::string Begin(int stage_id);
    // Told of every stage begun, whoever began it (a recording of the session keeps it).
    static void SetBeginListener(std::function<void(int stage_id)> listener) { begin_listener_ = std::move(listener); }

    int stage = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::function<void(int)> begin_listener_;
    Action<std::shared_ptr<GameData>>::Token token_ = 0;
    bool due_ = false;
};
