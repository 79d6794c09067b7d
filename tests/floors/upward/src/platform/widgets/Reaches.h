#pragma once
// An engine header that reaches up into the interface.
#include <string>
#include "platform/scene/Behaviour.h"
#include "ui/UIMainManager.h"
