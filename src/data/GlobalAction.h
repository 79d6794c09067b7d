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
};
