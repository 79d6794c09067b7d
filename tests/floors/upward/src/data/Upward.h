#pragma once
// A table header that reaches up to the talents built from it.
#include "data/Define.h"
#include "platform/json/JsonValue.h"
#include "progress/TalentManager.h"
