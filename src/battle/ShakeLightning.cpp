/*
 * Update counts frames down and calls Redraw, which lays a fresh jittered line from this object to
 * the target. The line renderer and the default target are looked up once, on Start or on the
 * first Redraw, whichever comes first. The countdown, the target and the segment length are shared
 * between calls, and a long bolt changes the segment length.
 */
#include "battle/ShakeLightning.h"

#include <algorithm>
#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(ShakeLightning);

void ShakeLightning::Load(const JsonValue& fields) {
    target_path_ = fields.Get("target").AsString(target_path_);
    m_isLighting = fields.Get("lighting").AsBool(m_isLighting);
    m_ShakeInternal = fields.Get("shake_interval").AsInt(m_ShakeInternal);
    m_noiseRange = fields.Get("noise_range").AsFloat(m_noiseRange);
    m_MaxLineCount = fields.Get("max_line_count").AsInt(m_MaxLineCount);
    m_MaxnoiseRange = fields.Get("max_noise_range").AsInt(m_MaxnoiseRange);
    m_pointDis = fields.Get("point_distance").AsFloat(m_pointDis);
}

void ShakeLightning::FindParts() {
    // The lookup runs once even if it finds nothing; a target already given through StartLight is
    // kept.
    if (found_) return;
    found_ = true;
    m_linerender = GetComponent<LineRenderer>();
    GameObject* parent = gameObject()->parent();
    if (m_targetts || !parent) return;
    m_targetts = target_path_.empty() ? parent : parent->Find(target_path_);
}

void ShakeLightning::Start() { FindParts(); }

void ShakeLightning::StartLight(GameObject* target) {
    m_targetts = target;
    m_isLighting = true;
    // With an interval of 5, five updates only count down and the sixth draws.
    m_shakeframeCount = m_ShakeInternal;
}

void ShakeLightning::Update() {
    if (m_shakeframeCount > 0) {
        --m_shakeframeCount;
        return;
    }
    if (!m_isLighting) return;
    m_shakeframeCount = m_ShakeInternal;
    Redraw();
}

void ShakeLightning::Redraw() {
    FindParts();
    LineRenderer* line = m_linerender.Get();
    GameObject* target = m_targetts.Get();
    if (!line || !target || !m_isLighting) return;
    const Vector3 from = transform()->position();
    const Vector3 to = target->transform()->position();
    const float d = Math::Distance(from, to);
    // A distance of 3.2 with segments of 0.5 gives 7, the last one shorter. At distance 0 there
    // are no segments and only the end point is set.
    const int n = static_cast<int>(std::ceil(d / m_pointDis));
    m_linePointcount = std::min(n, m_MaxLineCount);
    // A long bolt keeps its longer segments for later redraws.
    if (n >= m_MaxLineCount) m_pointDis = d / static_cast<float>(m_MaxLineCount);
    line->SetPositionCount(m_linePointcount + 1);
    const Vector3 dir = Math::Normalized(to - from);
    // Short bolts jitter less: with the defaults, distance 0.3 allows 0.6 either way, and from 0.5
    // on the cap of 1 holds.
    const float j = std::min(d * m_noiseRange, static_cast<float>(m_MaxnoiseRange));
    for (int i = 0; i < m_linePointcount; ++i) {
        Vector3 p = from + dir * (m_pointDis * static_cast<float>(i));
        p.x += Random::Range(-j, j, Random::Stream::Visual);
        p.y += Random::Range(-j, j, Random::Stream::Visual);
        line->SetPosition(i, p);
    }
    // Set without jitter, so the bolt always ends exactly on the target.
    line->SetPosition(m_linePointcount, to);
}
