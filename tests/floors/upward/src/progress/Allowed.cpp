// Progress may include its own floor and every floor below it, services included.
#include "progress/TalentManager.h"
#include "services/SoundManager.h"
#include "data/Define.h"
#include "platform/log/Log.h"
