// The run and the battlefield are one floor: each may include the other, and every floor below.
#include "run/GameMainManager.h"
#include "battle/MonsterManager.h"
#include "progress/LevelManager.h"
#include "services/SoundManager.h"
