/*
 * Sets the current world's time scale and the pause flag together; without a world the flag still
 * changes.
 */
#include "data/TimeScaleUtil.h"

#include "data/Define.h"
#include "platform/scene/World.h"

void TimeScaleUtil::SetTimeScale(int value) {
    if (World* world = World::Current()) world->SetTimeScale(static_cast<float>(value));
    Define::run.is_pause = value == 0;
}

float TimeScaleUtil::GetTimeScale() {
    World* world = World::Current();
    return world ? world->timeScale() : 1.0f;
}
