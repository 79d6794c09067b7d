#pragma once
// ShakeLightning draws a jagged bright line from its object to a target through a LineRenderer on the
// same object: the line is cut into segments of m_pointDis (at most m_MaxLineCount of them) and every
// point but the last is jittered sideways; the drawing is redone every m_ShakeInternal + 1 frame ticks
// so the bolt crackles. The lightning strike template carries one on a child high above the strike,
// aimed at the strike itself. Jitter draws from the visual random stream.
// Template fields: "target" (path of the target below the parent, or "" for the parent itself),
// "lighting" (starts drawing), "shake_interval", "noise_range", "max_line_count", "max_noise_range",
// "point_distance".

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;
class LineRenderer;

class ShakeLightning : public Behaviour {
public:
    // Starts drawing towards `target`; the first drawing comes m_ShakeInternal frame ticks later.
    void StartLight(GameObject* target);
    // Draws the line now.
    void Redraw();

    int m_ShakeInternal = 5;
    int m_shakeframeCount = 1;
    float m_noiseRange = 2;
    int m_MaxLineCount = 30;
    int m_MaxnoiseRange = 1;
    int m_linePointcount = 10;
    float m_pointDis = 0.5f;
    Ref<GameObject> m_targetts;
    Ref<LineRenderer> m_linerender;
    bool m_isLighting = false;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void Update() override;

private:
    void FindParts();

    std::string target_path_;
    bool found_ = false;
};
