#include "platform/physics/internal/ContactRecorder.h"

#include <algorithm>

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Box2D asks this for every nearby pair it has not paired yet, every step (a crowd standing on
    // gems asks it thousands of times): the layer rides in the fixture's own filter data, which is
    // already at hand, rather than behind its user data.
    const int la = a->GetFilterData().groupIndex, lb = b->GetFilterData().groupIndex;
    if (la == crowd_layer_ && lb == crowd_layer_ && !a->IsSensor() && !b->IsSensor()) return false;
    return matrix_->Collides(la, lb);
}

void ContactRecorder::BeginStep() {
    contacts_.clear();
    step_index_.clear();
    step_index_built_ = false;
    in_step_ = true;
}

void ContactRecorder::EndStep() {
    in_step_ = false;
    // Pairs a kinematic switch dropped that did not come back in this step have parted quietly.
    for (uint64_t key : awaiting_return_) {
        auto it = touching_.find(key);
        if (it != touching_.end() && it->second == PairState::kAwaitingReturn) touching_.erase(it);
    }
    awaiting_return_.clear();
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    PhysicsFixture* a = FixtureOf(contact->GetFixtureA());
    PhysicsFixture* b = FixtureOf(contact->GetFixtureB());
    uint64_t key = PairKey(a->id, b->id);
    auto [it, inserted] = touching_.try_emplace(key, PairState::kTouching);
    if (!inserted) {
        // Back after a kinematic switch, or a pair we already know touches: nothing new.
        it->second = PairState::kTouching;
        return;
    }
    contacts_.push_back({a, b, key, true, a->sensor || b->sensor, false});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    PhysicsFixture* a = FixtureOf(contact->GetFixtureA());
    PhysicsFixture* b = FixtureOf(contact->GetFixtureB());
    uint64_t key = PairKey(a->id, b->id);
    auto it = touching_.find(key);
    if (in_step_) {
        if (it != touching_.end()) touching_.erase(it);
        contacts_.push_back({a, b, key, false, a->sensor || b->sensor, false});
        return;
    }
    // Outside the step a contact ends because code changed something: a collider or body left the
    // physics (no report, as for a deactivated object), or a kinematic switch (expect it back).
    if (it == touching_.end()) return;
    if (type_change_) {
        it->second = PairState::kAwaitingReturn;
        awaiting_return_.push_back(key);
    } else {
        touching_.erase(it);
    }
}

int ContactRecorder::FindThisStep(uint64_t key) {
    if (!step_index_built_) {
        step_index_.clear();
        for (size_t i = 0; i < contacts_.size(); ++i) step_index_.emplace_back(contacts_[i].key, static_cast<int>(i));
        // By key, then by place: the last contact of a pair is the one found, as before.
        std::sort(step_index_.begin(), step_index_.end());
        step_index_built_ = true;
    }
    auto it = std::upper_bound(step_index_.begin(), step_index_.end(), key,
                               [](uint64_t k, const auto& e) { return k < e.first; });
    return it == step_index_.begin() || (it - 1)->first != key ? -1 : (it - 1)->second;
}
