#pragma once
// Graphic is the base of the widgets that draw (Image, Text): a colour that tints them and whether
// pointer presses stop at them (raycastTarget). The interface system asks each active graphic, in
// drawing order (parents before children, children in order), to add its quads to the frame's mesh.
// Layout files: "color": "#RRGGBB" / "#RRGGBBAA" / [r,g,b(,a)], "raycastTarget": bool.

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/UiDrawContext.h"

class RectTransform;

class Graphic : public Behaviour {
public:
    void Load(const JsonValue& fields) override;

    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Populate(UiDrawContext& ctx, const RectTransform& rect) = 0;
    // The size this graphic would like when a layout asks (its native size; 0 when it has none).
    virtual Vector2 PreferredSize() const { return {0, 0}; }

    // Reads "#RRGGBB", "#RRGGBBAA" or an array; `fallback` otherwise.
    static Color ReadColor(const JsonValue& v, Color fallback);
    static bool ParseHexColor(std::string_view hex, Color& out);
};
