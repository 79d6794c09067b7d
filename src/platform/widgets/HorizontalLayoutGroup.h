#pragma once
// HorizontalLayoutGroup lines its children up in a row, left to right (tab bars, button rows).

#include "platform/widgets/LinearLayoutGroup.h"

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};
