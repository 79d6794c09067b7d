#include "platform/physics/internal/TriggerSweep.h"

#include <algorithm>
#include <cmath>


bool TriggerSweep::EntryTime(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& c, float reach, float* t) {
    b2Vec2 m = p0 - c;
    float cc = b2Dot(m, m) - reach * reach;
    if (cc <= 0) {
        *t = 0;
        return true;
    }
    b2Vec2 d = p1 - p0;
    float a = b2Dot(d, d);
    float b = b2Dot(m, d);
    if (a <= 0 || b >= 0) return false;  // not moving, or moving away
    float disc = b * b - a * cc;
    if (disc < 0) return false;
    float entry = (-b - std::sqrt(disc)) / a;
    if (entry > 1) return false;
    *t = std::max(entry, 0.0f);
    return true;
}

void TriggerSweep::Prepare(const std::vector<SweptBody>& swept, const std::vector<BodyRecord*>& records,
                           const CollisionMatrix& matrix) {
    hits_.clear();
    runs_.clear();
    grid_.Clear();
    targets_.clear();
    // Only layers some moved trigger can meet are worth placing (bullets look for monsters only).
    uint32_t wanted = 0;
    for (const SweptBody& s : swept)
        for (const PhysicsFixture* f : s.record->fixtures)
            if (f->sensor) wanted |= matrix.Row(f->layer);
    if (wanted == 0) return;
    for (BodyRecord* r : records) {
        if (!r->enabled || !r->dynamic) continue;
        const b2Transform& xf = r->body->GetTransform();
        for (PhysicsFixture* f : r->fixtures) {
            if (f->layer < 0 || f->layer >= CollisionMatrix::kMaxLayers || !((wanted >> f->layer) & 1u)) continue;
            b2Vec2 c = b2Mul(xf, static_cast<const b2CircleShape*>(f->fixture->GetShape())->m_p);
            grid_.Insert(c, f->radius, static_cast<int>(targets_.size()));
            targets_.push_back({c, f->radius, f->layer, f});
        }
    }
    for (const SweptBody& s : swept) {
        BodyRecord* r = s.record;
        const b2Transform& from_xf = s.from;
        const b2Transform& to_xf = r->body->GetTransform();
        for (PhysicsFixture* f : r->fixtures) {
            if (!f->sensor) continue;
            const b2Vec2& local = static_cast<const b2CircleShape*>(f->fixture->GetShape())->m_p;
            b2Vec2 p0 = b2Mul(from_xf, local);
            b2Vec2 p1 = b2Mul(to_xf, local);
            b2AABB box;
            box.lowerBound = b2Min(p0, p1) - b2Vec2(f->radius, f->radius);
            box.upperBound = b2Max(p0, p1) + b2Vec2(f->radius, f->radius);
            runs_.push_back(hits_.size());
            grid_.Query(box, [&](int i) {
                const Target& target = targets_[i];
                // Sharing a cell is not overlapping: a box test first, it is much cheaper.
                if (target.center.x + target.radius < box.lowerBound.x || target.center.x - target.radius > box.upperBound.x ||
                    target.center.y + target.radius < box.lowerBound.y || target.center.y - target.radius > box.upperBound.y)
                    return;
                if (!matrix.Collides(f->layer, target.layer)) return;
                float t;
                if (EntryTime(p0, p1, target.center, f->radius + target.radius, &t))
                    hits_.push_back({f, target.fixture, t, false});
            });
        }
    }
    runs_.push_back(hits_.size());
}

void TriggerSweep::Report(ContactRecorder& recorder) {
    for (size_t run = 0; run + 1 < runs_.size(); ++run) {
        ordered_.clear();
        for (size_t i = runs_[run]; i < runs_[run + 1]; ++i) {
            Hit h = hits_[i];
            uint64_t key = PairKey(h.trigger->id, h.other->id);
            int index = recorder.FindThisStep(key);
            if (recorder.IsTouching(key)) {
                // Touching where the move ended: Box2D reported it if it is new; put it in order.
                if (index >= 0 && recorder.contacts()[index].begin) {
                    recorder.contacts()[index].dropped = true;
                    ordered_.push_back(h);
                }
                continue;
            }
            if (index >= 0) continue;  // parted in this step: it was touching where the move began
            h.passed_through = true;
            ordered_.push_back(h);
        }
        // In path order, ties kept as found. An insertion sort: stable without a scratch buffer, and
        // one bullet meets only a few things in a step.
        for (size_t i = 1; i < ordered_.size(); ++i)
            for (size_t j = i; j > 0 && ordered_[j].t < ordered_[j - 1].t; --j) std::swap(ordered_[j], ordered_[j - 1]);
        for (const Hit& h : ordered_) {
            uint64_t key = PairKey(h.trigger->id, h.other->id);
            recorder.contacts().push_back({h.trigger, h.other, key, true, true, false});
            if (h.passed_through) recorder.contacts().push_back({h.trigger, h.other, key, false, true, false});
        }
    }
    hits_.clear();
    runs_.clear();
}
