// A box opening the box screen itself.
#include "battle/BoxQueue.h"
#include "run/HeroAction.h"
#include "ui/OpenBoxPanel.h"
