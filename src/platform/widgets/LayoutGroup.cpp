/*
 * Holds what the layout groups share: reading the common fields, gathering the children to
 * arrange, fitting the group to its content and putting a child at a position. Derived classes
 * supply ContentSize, which FitSelf copies into the fitted axes.
 */
#include "platform/widgets/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"

void LayoutGroup::Load(const JsonValue& f) {
    JsonValue p = f.Get("padding");
    if (p.IsArray() && p.Size() == 4) padding = {p[0].AsFloat(), p[1].AsFloat(), p[2].AsFloat(), p[3].AsFloat()};
    spacing = f.Get("spacing").AsFloat(spacing);
    std::string_view a = f.Get("childAlignment").AsStringView();
    if (!a.empty()) {
        // "middleCenter" gives 1 and 1; words not matched here count as lower and right.
        v_align = a.rfind("upper", 0) == 0 ? 0 : a.rfind("middle", 0) == 0 ? 1 : 2;
        h_align = a.find("Left") != std::string_view::npos ? 0 : a.find("Center") != std::string_view::npos ? 1 : 2;
    }
    std::string_view fit = f.Get("fit").AsStringView();
    fit_width = fit == "width" || fit == "both";
    fit_height = fit == "height" || fit == "both";
}

// Inactive children are left out, so they take up no place in the layout.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (GameObject* c : gameObject()->children())
        if (c->activeSelf())
            if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::FitSelf(RectTransform& self) {
    if (!fit_width && !fit_height) return;
    Vector2 content = ContentSize(self);
    // Fitted axes are expected to have their anchors together, so the size is the whole size.
    if (fit_width) self.sizeDelta.x = content.x;
    if (fit_height) self.sizeDelta.y = content.y;
}

void LayoutGroup::Place(RectTransform& self, RectTransform& child, float x, float y, float w, float h) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    (void)self;
    Vector2 pivot = child.pivot;
    // Turns a y counted downwards into one counted upwards, allowing for the pivot: a 100 by 40
    // child at (10, 20) with a centred pivot goes to (60, -40).
    child.SetAnchoredPosition({x + pivot.x * w, -(y + (1 - pivot.y) * h)});
}
