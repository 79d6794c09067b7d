#pragma once
// VerticalLayoutGroup lines its children up in a column, top to bottom (lists in scroll views).

#include "platform/widgets/LinearLayoutGroup.h"

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};
