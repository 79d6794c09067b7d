#include "app/bot/BotHub.h"

void BotHub::Step(AutoPilot&) { done_ = true; }
