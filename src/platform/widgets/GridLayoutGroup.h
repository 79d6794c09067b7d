#pragma once
// GridLayoutGroup puts the children in equal cells, row by row from the upper left: "cellSize"
// [w, h], "spacing" [x, y], "columns" (a fixed column count; 0 fits as many as the width holds).
// With "fit": "height" a scroll view's content grows to hold every row.

#include "platform/widgets/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
    void Load(const JsonValue& fields) override;
    void Arrange(RectTransform& self) override;
    Vector2 ContentSize(RectTransform& self) override;

    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    int columns = 0;

private:
    int Columns(const RectTransform& self) const;
};
