/*
 * Pushes a crowd's overlapping circles apart once Box2D has stepped, and keeps members that touch
 * an obstacle touching it. Separate collects the bodies and their solid circles, finds near pairs
 * through the grid and sorts them into crowd pairs and obstacle pairs. Relax then corrects one
 * pair at a time in positions_, a working copy indexed like bodies_, so each correction sees the
 * ones before it. Box2D's own bodies are written only after the last pass.
 */
#include "platform/physics/internal/CrowdSeparation.h"

#include <algorithm>
#include <cmath>


void CrowdSeparation::Separate(const std::vector<BodyRecord*>& records, const CollisionMatrix& matrix, int crowd_layer,
                               int passes) {
    bodies_.clear();
    positions_.clear();
    circles_.clear();
    pairs_.clear();
    obstacles_.clear();
    grid_.Clear();
    const uint32_t meets_crowd = matrix.Row(crowd_layer);
    int movable = 0;
    for (BodyRecord* r : records) {
        if (!r->enabled) continue;
        const int body = static_cast<int>(bodies_.size());
        bool added = false;
        const b2Transform& xf = r->body->GetTransform();
        for (const PhysicsFixture* f : r->fixtures) {
            if (f->sensor) continue;
            const bool crowd = f->layer == crowd_layer;
            // Solid circles the crowd meets stand in its way; the crowd meets itself only here.
            if (!crowd && (f->layer < 0 || f->layer >= CollisionMatrix::kMaxLayers || !((meets_crowd >> f->layer) & 1u)))
                continue;
            // A body is entered with its first circle that counts, so bodies without one take no
            // index. It stays immovable (inverse mass 0) unless it is dynamic and the circle is
            // the crowd's; a mass of 0 counts as 1.
            if (!added) {
                float inverse_mass = 0;
                if (r->dynamic && crowd) {
                    const float mass = r->body->GetMass();
                    inverse_mass = mass > 0 ? 1.0f / mass : 1.0f;
                    ++movable;
                }
                bodies_.push_back({r, xf.p, r->body_position, inverse_mass});
                added = true;
            } else if (crowd && r->dynamic && bodies_.back().inverse_mass == 0) {
                // An obstacle circle came first and left this body immovable; its first crowd
                // circle makes it movable.
                const float mass = r->body->GetMass();
                bodies_.back().inverse_mass = mass > 0 ? 1.0f / mass : 1.0f;
                ++movable;
            }
            const b2Vec2 local = static_cast<const b2CircleShape*>(f->fixture->GetShape())->m_p;
            // The passes shift bodies but never turn them, so this rotated offset holds until the
            // end.
            const b2Vec2 offset = b2Mul(xf.q, local);
            circles_.push_back({body, offset, f->radius, f->fixture->GetFriction(), crowd});
        }
    }
    if (movable == 0) return;

    for (size_t i = 0; i < circles_.size(); ++i) {
        const Circle& c = circles_[i];
        grid_.Insert(bodies_[c.body].start + c.offset, c.radius, static_cast<int>(i));
    }
    for (size_t i = 0; i < circles_.size(); ++i) {
        const Circle& c = circles_[i];
        const b2Vec2 p = bodies_[c.body].start + c.offset;
        const float reach = c.radius + kMargin;
        b2AABB box;
        box.lowerBound = p - b2Vec2(reach, reach);
        box.upperBound = p + b2Vec2(reach, reach);
        grid_.Query(box, [&](int j) {
            // Two near circles find each other; keeping only the higher index lists the pair from
            // one side and skips the circle itself.
            if (j <= static_cast<int>(i)) return;
            const Circle& d = circles_[j];
            if (d.body == c.body) return;
            // Two obstacles are Box2D's business; one of the pair must be the crowd's.
            if (!c.crowd && !d.crowd) return;
            const float sum = bodies_[c.body].inverse_mass + bodies_[d.body].inverse_mass;
            // Neither body can move, and the shares below would divide by zero.
            if (sum <= 0) return;
            const float touch = c.radius + d.radius + kMargin;
            if (b2DistanceSquared(p, bodies_[d.body].start + d.offset) >= touch * touch) return;
            const bool crowd = c.crowd && d.crowd;
            const float sum_radii = c.radius + d.radius;
            // With radii 0.5 and 0.5, an obstacle pair gets touch 0.992 and, if touching now, hold
            // 0.998: nearer than 0.992 is pushed out, further than 0.998 is drawn back, and in
            // between nothing moves.
            const bool touching = b2DistanceSquared(p, bodies_[d.body].start + d.offset) < sum_radii * sum_radii;
            (crowd ? pairs_ : obstacles_)
                .push_back({c.body, d.body, d.offset - c.offset, sum_radii - (crowd ? kCrowdSlop : kKeepTouching),
                            bodies_[c.body].inverse_mass / sum, bodies_[d.body].inverse_mass / sum,
                            !crowd && touching ? sum_radii - kHold : 0.0f,
                            crowd ? std::sqrt(c.friction * d.friction) : 0.0f,
                            d.offset - c.offset + bodies_[d.body].before - bodies_[c.body].before});
        });
    }
    if (pairs_.empty() && obstacles_.empty()) return;

    for (const Body& b : bodies_) positions_.push_back(b.start);
    for (int pass = 0; pass < passes; ++pass) {
        float deepest = 0;
        for (const Pair& pair : pairs_) Relax(pair, deepest);
        for (const Pair& pair : obstacles_) Relax(pair, deepest);
        // Parted to well under what anyone could see: the remaining passes would change nothing.
        if (deepest < kSettled) break;
    }
    // Bodies left exactly where they started, such as those whose shares are 0, are not placed
    // again.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (!(positions_[i] == bodies_[i].start))
            bodies_[i].record->body->SetTransform(positions_[i], bodies_[i].record->body->GetAngle());
}

void CrowdSeparation::Relax(const Pair& pair, float& deepest) {
    b2Vec2* at = positions_.data();
    b2Vec2 delta = at[pair.b] - at[pair.a] + pair.offset;
    const float dist2 = delta.LengthSquared();
    const float touch2 = pair.touch * pair.touch;
    const bool drifted = dist2 > pair.hold * pair.hold && pair.hold > 0;
    if (dist2 >= touch2 && !drifted) return;
    float dist = std::sqrt(dist2);
    b2Vec2 normal;
    if (dist > 1e-6f) {
        normal = (1.0f / dist) * delta;
    } else {
        // Exactly on top of each other: part them along a direction fixed by the pair, so a replay
        // parts them the same way.
        const float angle = static_cast<float>((pair.a * 7 + pair.b * 13) % 16) * (3.14159265f / 8);
        normal = b2Vec2(std::cos(angle), std::sin(angle));
        // The push is then the full touch distance.
        dist = 0;
    }
    // Negative for a held pair drifted apart: it is drawn back to where it still touches.
    const float push = drifted ? pair.hold - dist : pair.touch - dist;
    b2Vec2 move = push * normal;
    if (pair.friction > 0 && push > 0) {
        // How far b slid along a in this step so far; friction takes back up to `limit` of it.
        const b2Vec2 slid = delta - pair.anchor;
        const b2Vec2 along = slid - b2Dot(slid, normal) * normal;
        const float length2 = along.LengthSquared();
        // With friction 0.5 and push 0.04 the limit is 0.02: a slide of 0.05 is scaled by 0.4 and
        // loses 0.02, while one of 0.01 is undone entirely.
        const float limit = pair.friction * push;
        move -= (length2 > limit * limit ? limit / std::sqrt(length2) : 1.0f) * along;
    }
    // The shares add up to 1, so the centres' difference changes by exactly `move`, however it is
    // split.
    at[pair.a] -= pair.share_a * move;
    at[pair.b] += pair.share_b * move;
    // Measured before the correction, and draw-backs count as much as overlaps.
    deepest = std::max(deepest, std::fabs(push));
}
