#pragma once
// Time gives game code the clock of the current World, the way behaviours read it every frame:
// deltaTime is scaled (0 while paused), unscaledDeltaTime is the real frame time.

#include "platform/scene/World.h"

struct Time {
    static float deltaTime() { return World::Current()->deltaTime(); }
    static float unscaledDeltaTime() { return World::Current()->unscaledDeltaTime(); }
    static float fixedDeltaTime() { return World::kFixedDeltaTime; }
    static double time() { return World::Current()->time(); }
    static double realtimeSinceStartup() { return World::Current()->realtimeSinceStartup(); }
    static long frameCount() { return World::Current()->frameCount(); }
    static float timeScale() { return World::Current()->timeScale(); }
    static void SetTimeScale(float scale) { World::Current()->SetTimeScale(scale); }
};
