#include "platform/physics/internal/ContactDelivery.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace {
bool Alive(const ObjectHandle& h) { return ObjectTable::IsAlive(h.slot, h.generation); }
}  // namespace

ContactDelivery::Side ContactDelivery::SideOf(const PhysicsFixture* f) {
    Side s;
    s.collider = f->collider;
    s.object = f->collider->gameObject();
    s.handle = s.object->handle();
    s.body_object = f->record->owner != s.object ? f->record->owner : nullptr;
    s.body_handle = s.body_object ? s.body_object->handle() : ObjectHandle{};
    s.fixture_id = f->id;
    return s;
}

bool ContactDelivery::TakesPart(const Side& s) {
    if (!Alive(s.handle) || s.object->IsDestroying()) return false;
    // Disabled and enabled again since counts as gone: the collider joined afresh.
    const PhysicsFixture* f = s.collider->fixture_;
    return f && f->id == s.fixture_id;
}

void ContactDelivery::Gather(const std::vector<RecordedContact>& contacts) {
    entries_.clear();
    for (const RecordedContact& c : contacts) {
        if (c.dropped) continue;
        Kind kind;
        if (c.begin) {
            kind = c.sensor ? Kind::kTriggerEnter : Kind::kCollisionEnter;
        } else if (c.sensor) {
            kind = Kind::kTriggerExit;
        } else {
            continue;  // solid bodies parting: nobody listens for it
        }
        entries_.push_back({kind, SideOf(c.a), SideOf(c.b)});
    }
}

void ContactDelivery::AddReceivers(GameObject* object) {
    for (const auto& comp : object->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers_.emplace_back(b, object);
}

void ContactDelivery::Deliver() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        // Earlier handlers may have pooled or destroyed one of the two.
        if (!TakesPart(e.a) || !TakesPart(e.b)) continue;
        for (int side = 0; side < 2; ++side) {
            const Side& self = side == 0 ? e.a : e.b;
            const Side& other = side == 0 ? e.b : e.a;
            // The first side's handlers may have freed either object.
            if (!Alive(self.handle) || !Alive(other.handle)) break;
            receivers_.clear();
            AddReceivers(self.object);
            if (self.body_object && Alive(self.body_handle)) AddReceivers(self.body_object);
            for (const auto& [behaviour, object] : receivers_) {
                // A handler may have freed either side, or deactivated this receiver's object. The
                // other side is still told about even if it was just pooled: a monster reads the
                // values of the bullet that hit it after the bullet put itself away.
                if (!Alive(self.handle) || !Alive(other.handle)) break;
                if (object != self.object && !Alive(self.body_handle)) continue;
                if (!object->activeInHierarchy() || object->IsDestroying()) continue;
                switch (e.kind) {
                    case Kind::kTriggerEnter: behaviour->OnTriggerEnter(other.collider); break;
                    case Kind::kTriggerExit: behaviour->OnTriggerExit(other.collider); break;
                    case Kind::kCollisionEnter: behaviour->OnCollisionEnter(other.collider); break;
                }
            }
        }
    }
    entries_.clear();
}
