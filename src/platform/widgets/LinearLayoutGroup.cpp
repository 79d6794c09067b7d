/*
 * Measures and places children along one axis chosen by horizontal_. ContentSize adds up the
 * children's sizeDelta along that axis and takes the largest across it. Arrange subtracts that sum
 * from the group's laid-out size to find the free space, then walks the children with a running
 * offset and gives each rectangle to Place.
 */
#include "platform/widgets/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/widgets/RectTransform.h"

void LinearLayoutGroup::Load(const JsonValue& f) {
    LayoutGroup::Load(f);
    controlWidth = f.Get("controlWidth").AsBool(controlWidth);
    controlHeight = f.Get("controlHeight").AsBool(controlHeight);
}

Vector2 LinearLayoutGroup::ContentSize(RectTransform&) {
    float along = 0, across = 0;
    auto kids = Children();
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = kids[i]->sizeDelta;
        // Spacing comes before each child but the first: three children 40 long with spacing 10
        // take 140.
        along += (horizontal_ ? s.x : s.y) + (i ? spacing : 0);
        across = std::max(across, horizontal_ ? s.y : s.x);
    }
    return horizontal_ ? Vector2(along + padding.x + padding.y, across + padding.z + padding.w)
                       : Vector2(across + padding.x + padding.y, along + padding.z + padding.w);
}

void LinearLayoutGroup::Arrange(RectTransform& self) {
    auto kids = Children();
    const Vector2 size = self.size();
    const float inner_w = size.x - padding.x - padding.y, inner_h = size.y - padding.z - padding.w;
    Vector2 content = ContentSize(self);
    float used = horizontal_ ? content.x - padding.x - padding.y : content.y - padding.z - padding.w;
    float free = (horizontal_ ? inner_w : inner_h) - used;
    int align = horizontal_ ? h_align : v_align;
    // Free space goes before the first child: with 200 inside and 140 used, alignment 1 starts at
    // 30 and alignment 2 at 60. Overflowing children make it negative.
    float pos = align == 0 ? 0 : align == 1 ? free * 0.5f : free;
    for (RectTransform* c : kids) {
        // Only the size across the axis is stretched, so the total from ContentSize still holds
        // along it.
        float w = controlWidth ? (horizontal_ ? c->sizeDelta.x : inner_w) : c->sizeDelta.x;
        float h = controlHeight ? (horizontal_ ? inner_h : c->sizeDelta.y) : c->sizeDelta.y;
        float x, y;
        if (horizontal_) {
            x = padding.x + pos;
            float room = inner_h - h;
            y = padding.z + (v_align == 0 ? 0 : v_align == 1 ? room * 0.5f : room);
            pos += w + spacing;
        } else {
            y = padding.z + pos;
            float room = inner_w - w;
            x = padding.x + (h_align == 0 ? 0 : h_align == 1 ? room * 0.5f : room);
            pos += h + spacing;
        }
        Place(self, *c, x, y, w, h);
    }
}
