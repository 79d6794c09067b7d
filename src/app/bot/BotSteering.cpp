#include "app/bot/BotSteering.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kDirections = 16;
constexpr float kTwoPi = 6.28318530718f;
// Moments along a path (seconds ahead) and how much each counts: the near future matters most.
constexpr float kMoments[] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kMomentWeight[] = {1.0f, 0.8f, 0.6f, 0.45f};

// Weights of what the bot wants, in the units of Danger (one unit: a monster 1 unit inside the
// wanted room at the next moment).
constexpr float kBoxPull = 3.0f;
constexpr float kGemPull = 2.5f;
constexpr float kBossPull = 1.6f;
constexpr float kKeepGoing = 0.25f;
constexpr float kHold = 0.6f;
constexpr float kTargetShare = 0.35f;
constexpr float kImpatience = 1.5f;  // per second of running with the button let go
constexpr float kMaxImpatience = 3.0f;
constexpr float kMaxImpatienceAtTheEnd = 10.0f;  // no more come: the followers must go
constexpr float kBlinking = 0.05f;  // what touching costs while the hero blinks after a hit
constexpr float kDecisionSeconds = 0.1f;
constexpr float kShootValue = 1.2f;  // killing is how a run is won: the button stays down unless it costs
constexpr float kKeepButton = 0.2f;  // no flapping between shooting and running
constexpr float kCrowd = 0.6f;
constexpr float kNoise = 0.05f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

float BotSteering::Danger(const BotView& view, Vector2 dir, float speed, bool shoot, bool end_phase) const {
    float cost = 0;
    const Vector2 end = view.hero + dir * speed;
    // The gun aims at the nearest monster: while shooting, that one is going down.
    const BotView::Monster* target = nullptr;
    if (shoot) {
        float nearest = std::numeric_limits<float>::max();
        for (const BotView::Monster& m : view.monsters)
            if (const float d = Length(m.position - view.hero); d < nearest) {
                nearest = d;
                target = &m;
            }
    }
    for (const BotView::Monster& m : view.monsters) {
        const Vector2 rel = m.position - view.hero;
        if (std::abs(rel.x) > tuning_.look_range || std::abs(rel.y) > tuning_.look_range) continue;
        const float closing = m.frozen ? 0.0f : tuning_.monster_speed;
        const float contact = tuning_.hero_radius + m.radius;
        for (size_t i = 0; i < std::size(kMoments); ++i) {
            const float t = kMoments[i];
            const Vector2 p = view.hero + dir * (speed * t);
            const float gap = Length(m.position - p) - closing * t - contact;
            if (gap < tuning_.safe_gap) {
                const float short_by = tuning_.safe_gap - gap;
                cost += kMomentWeight[i] * short_by * short_by * (&m == target ? kTargetShare : 1.0f);
            }
        }
        // Walking into a crowd, even a distant one, leaves fewer ways out later; in the end phase no
        // more come, and the ones that follow are best shot.
        cost += (end_phase ? kCrowd * 0.2f : kCrowd) / std::max(Length(m.position - end), 1.5f);
    }
    // Blinking after a hit, a touch costs nothing: the moment to stand and shoot.
    return view.invincible ? cost * kBlinking : cost;
}

float BotSteering::Gain(const BotView& view, Vector2 dir, float speed, bool end_phase) const {
    float gain = 0;
    const Vector2 end = view.hero + dir * speed;

    // The nearest box first: it holds skills or equipment.
    float best_box = std::numeric_limits<float>::max();
    Vector2 box{0, 0};
    for (const Vector2& b : view.boxes) {
        const float d = Length(b - view.hero);
        if (d < best_box) {
            best_box = d;
            box = b;
        }
    }
    if (!view.boxes.empty()) gain += kBoxPull * (best_box - Length(box - end)) / std::max(speed, 1.0f);

    // Gems, the more of them the better: each nearby gem pulls, the near ones most.
    float gems = 0;
    for (const Vector2& g : view.gems) {
        const float now = Length(g - view.hero);
        if (now > tuning_.gem_range) continue;
        gems += std::exp(-Length(g - end) / 4.0f) - std::exp(-now / 4.0f);
    }
    gain += kGemPull * gems;

    // The way out is through the boss: keep the nearest marked monster at shooting distance.
    if (end_phase) {
        float best = std::numeric_limits<float>::max();
        Vector2 boss{0, 0};
        for (const BotView::Monster& m : view.monsters) {
            if (!m.marked) continue;
            const float d = Length(m.position - view.hero);
            if (d < best) {
                best = d;
                boss = m.position;
            }
        }
        if (best < std::numeric_limits<float>::max()) {
            const float now = std::abs(best - tuning_.boss_distance);
            const float then = std::abs(Length(boss - end) - tuning_.boss_distance);
            gain += kBossPull * (now - then) / std::max(speed, 1.0f);
        } else if (view.remembers_boss) {
            // Out of sight: back to where it was last seen.
            gain += kBossPull * (Length(view.boss_seen_at - view.hero) - Length(view.boss_seen_at - end)) /
                    std::max(speed, 1.0f);
        } else {
            // Nothing to go for: hold the ground and let the boss come to the shooting.
            gain -= kHold * speed / tuning_.walk_speed;
        }
    }

    gain += kKeepGoing * (dir.x * last_.move.x + dir.y * last_.move.y);
    return gain;
}

BotSteering::Decision BotSteering::Decide(const BotView& view, bool end_phase, float noise) {
    Decision best;
    float best_score = -std::numeric_limits<float>::max();
    auto consider = [&](Vector2 dir, bool shoot, int k) {
        // While the magazine reloads the hero walks at full pace whatever the button says.
        const float speed = Length(dir) == 0 ? 0 : (shoot && view.bullets > 0 ? tuning_.shoot_walk_speed : tuning_.walk_speed);
        float score = Gain(view, dir, speed, end_phase) - Danger(view, dir, speed, shoot, end_phase);
        // Running without shooting wins nothing: the longer it lasts, the more a shot is worth (a
        // monster as quick as the hero would follow it for ever).
        if (shoot)
            score += kShootValue +
                     kImpatience * std::min(unarmed_seconds_, end_phase ? kMaxImpatienceAtTheEnd : kMaxImpatience);
        if (shoot == last_.shoot) score += kKeepButton;
        const float jitter = noise * 7.31f + static_cast<float>(k) * 0.618034f;
        score += kNoise * (jitter - std::floor(jitter));
        if (score > best_score) {
            best_score = score;
            best.move = dir;
            best.shoot = shoot;
        }
    };
    for (int shoot = 1; shoot >= 0; --shoot) {
        consider({0, 0}, shoot != 0, kDirections);
        for (int k = 0; k < kDirections; ++k) {
            const float a = kTwoPi * static_cast<float>(k) / kDirections;
            consider({std::cos(a), std::sin(a)}, shoot != 0, k);
        }
    }
    unarmed_seconds_ = best.shoot ? 0 : unarmed_seconds_ + kDecisionSeconds;
    last_ = best;
    return best;
}
