#pragma once
// GameMainManager is the run controller: where the game's own logic takes over at start-up, where
// every manager is prepared from the tables and the save record once the data are ready, and where a
// run begins, ends and is revived. It holds no rules of its own; it fixes the order in which the
// other managers are prepared and initialised and resets the run state when a run begins.
// The chapter screen calls BeginGame, the hero's death and the pause and box screens call GameOver,
// the result screen's revival calls Resurgence.

#include <memory>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"

class GameMainManager : public Behaviour {
public:
    static GameMainManager* Instance() { return instance; }

    // Prepares every manager from the tables and the record (once per process, on DataPrepareAction).
    void DataPrepare(std::shared_ptr<GameData> gameData);
    void BeginGame();
    void GameOver(bool is_success);
    void Resurgence();
    void ConfirmOverGame() {}
    void Close() {}

    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    static inline GameMainManager* instance = nullptr;
    Action<std::shared_ptr<GameData>>::Token data_prepare_token_ = 0;
};
