#pragma once
// LinearLayoutGroup lines the children up one after another with `spacing` between them: in a row
// (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup, top to bottom). Children
// keep their own sizes unless "controlWidth"/"controlHeight" make them fill the group across.

#include "platform/widgets/LayoutGroup.h"

class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    void Load(const JsonValue& fields) override;
    void Arrange(RectTransform& self) override;
    Vector2 ContentSize(RectTransform& self) override;

    bool controlWidth = false, controlHeight = false;

private:
    bool horizontal_;
};
