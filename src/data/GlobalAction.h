#pragma once
// GlobalAction is the game's event hub: the global events through which one part of the game
// tells whoever listens that something happened (data ready, hearts changed, a level gained, a weapon
// switched...). It holds no logic; raisers and listeners are named where each event is used.

#include <memory>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Math.h"

class GameObject;

struct GlobalAction {
    // The save record, once per process, after it was loaded and refreshed.
    static inline Action<std::shared_ptr<GameData>> DataPrepareAction;
    // The hero's hit points and its maximum.
    static inline Action<float, int> RedHeartAction;
    // Bullets left in the magazine and its capacity.
    static inline Action<int, int> BulletNumAction;
    // Bullets granted by lightning.
    static inline Action<int> AddBulletNumAction;
    // Whole seconds since the wave schedule began.
    static inline Action<int> GameTimeAction;
    static inline Action<int> LevelAction;
    // Experience toward the next level, as a fraction.
    static inline Action<float> ExpSliderAction;
    // The skill taken at a level-up or from a box (0 if none).
    static inline Action<int> UpgradeOverAction;
    static inline Action<GameObject*> RemoveMonsterAction;
    // The hero's position, the reload's progress and whether the reload bar shows.
    static inline Action<Vector3, float, bool> SetChangeBulletAction;
    static inline Action<int> AddCoinNumAction;
    static inline Action<> DressEquitAction;
    // The id of a newly dressed weapon.
    static inline Action<int> SwitchWeaponAction;
    static inline Action<> NextLevelAction;
    // The chapter number just unlocked.
    static inline Action<int> UnlockNextLevelAction;
    // A boss group came, at this many whole seconds into the run.
    static inline Action<int> BossArrivalAction;

    // What the run tells the interface, which answers at once (within the same frame):
    // The level-up's choice is due, the run paused (the level-up beat played out): the skill choice
    // opens. Raised by LevelUpBeat.
    static inline constinit Action<> LevelUpChoiceAction;
    // A drop box was opened (or dropped in the end phase) and waits in BoxQueue, the run paused: the
    // box screen shows it, or lets it wait behind the box it shows. Raised by BoxQueue.
    static inline constinit Action<> BoxOpenAction;
    // The run's end has played out (a second after the hero fell, or after a run that could not
    // begin): the result is due, and the run screens close. Raised by the hero and the run controller.
    static inline constinit Action<> RunEndAction;

    // What the advert front asks the interface about the back key (the listener sets the flag):
    // whether a screen shown takes the key for itself (the run screen: its screens pause)...
    static inline constinit Action<bool&> BackKeyTakenAction;
    // ...and, where the SDK has no exit dialog, whether the quit question was asked ("确定退出游戏？");
    // unasked, the game quits.
    static inline constinit Action<bool&> QuitAskAction;
};
