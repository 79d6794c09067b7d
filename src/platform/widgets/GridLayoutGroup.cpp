/*
 * Works out a column count and derives both the content size and each child's cell from it.
 * ContentSize and Arrange share Columns, so a fitted height matches the rows that are laid out.
 * Padding is read as left, right, top, bottom.
 */
#include "platform/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/res/ComponentRegistry.h"
#include "platform/widgets/RectTransform.h"

REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Load(const JsonValue& f) {
    LayoutGroup::Load(f);
    JsonValue c = f.Get("cellSize");
    if (c.IsArray() && c.Size() == 2) cellSize = {c[0].AsFloat(), c[1].AsFloat()};
    JsonValue s = f.Get("spacing");
    if (s.IsArray() && s.Size() == 2) cellSpacing = {s[0].AsFloat(), s[1].AsFloat()};
    else if (s.IsNumber()) cellSpacing = {s.AsFloat(), s.AsFloat()};
    columns = f.Get("columns").AsInt(columns);
}

int GridLayoutGroup::Columns(const RectTransform& self) const {
    if (columns > 0) return columns;
    float inner = self.size().x - padding.x - padding.y;
    // n cells have only n - 1 gaps, so one gap is added before dividing: 320 wide with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

Vector2 GridLayoutGroup::ContentSize(RectTransform& self) {
    const int n = static_cast<int>(Children().size());
    const int cols = Columns(self);
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    const int used_cols = std::min(n, cols);
    float w = used_cols * cellSize.x + std::max(0, used_cols - 1) * cellSpacing.x + padding.x + padding.y;
    float h = rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y + padding.z + padding.w;
    return {w, h};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    auto kids = Children();
    const int cols = Columns(self);
    const int used_cols = std::min(static_cast<int>(kids.size()), cols);
    const float row_w = used_cols * cellSize.x + std::max(0, used_cols - 1) * cellSpacing.x;
    const float free = self.size().x - padding.x - padding.y - row_w;
    // Aligns the block by its widest row, so a shorter last row starts at the same left edge.
    const float x0 = padding.x + (h_align == 0 ? 0 : h_align == 1 ? free * 0.5f : free);
    for (size_t i = 0; i < kids.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Place(self, *kids[i], x0 + col * (cellSize.x + cellSpacing.x), padding.z + row * (cellSize.y + cellSpacing.y),
              cellSize.x, cellSize.y);
    }
}
