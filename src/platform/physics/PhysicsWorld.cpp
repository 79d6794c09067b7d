#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ContactDelivery.h"
#include "platform/physics/internal/ContactRecorder.h"
#include "platform/physics/internal/CrowdSeparation.h"
#include "platform/physics/internal/FixtureQuery.h"
#include "platform/physics/internal/PlaneMath.h"
#include "platform/physics/internal/Pool.h"
#include "platform/physics/internal/QuietTimer.h"
#include "platform/physics/internal/TriggerSweep.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

CollisionMatrix MatrixFromFile() {
    CollisionMatrix m;
    std::string error;
    if (!CollisionMatrix::Load(m, &error)) {
        Log::Error("physics: " + error);
        // With nothing usable read, a world without pairs would let the hero walk through monsters;
        // meeting everywhere keeps the game playable until the file is fixed.
        if (m.Empty()) m = CollisionMatrix::All();
    }
    return m;
}

CrowdSettings CrowdFromFile() {
    CrowdSettings crowd;
    std::string error;
    // A bad setting keeps Box2D for the crowd: slower, never wrong.
    if (!CrowdSettings::Load(crowd, &error)) Log::Error("physics: " + error);
    return crowd;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const CollisionMatrix& m) : matrix(m), recorder(&matrix) {
        b2.SetContactListener(&recorder);
        b2.SetContactFilter(&recorder);
        // Nothing in a fight stands still for long, and a sleeping body would miss a trigger that
        // code moves onto it.
        b2.SetAllowSleeping(false);
    }

    // Declared first so they outlive everything that points into them.
    Pool<BodyRecord> record_pool;
    Pool<PhysicsFixture> fixture_pool;
    CollisionMatrix matrix;
    ContactRecorder recorder;
    b2World b2{b2Vec2(0, 0)};
    std::vector<BodyRecord*> records;
    std::vector<SweptBody> swept;
    TriggerSweep sweeper;
    ContactDelivery delivery;
    CrowdSettings crowd;
    CrowdSeparation separation;
    uint32_t next_fixture_id = 1;
    bool stepping = false;

    BodyRecord* NewRecord(GameObject* owner, Rigidbody* rb, bool enabled);
    void DeleteRecord(BodyRecord* r);
    void AddFixture(BodyRecord* r, Collider* c);
    static b2Vec2 LocalOffset(const BodyRecord* r, const Collider* c);
    void ApplyMass(BodyRecord* r);
    void RefreshShape(PhysicsFixture* f);
    void SetOffset(PhysicsFixture* f, bool offset);
    void PreStep();
    void PostStep();
};

BodyRecord* PhysicsWorld::Impl::NewRecord(GameObject* owner, Rigidbody* rb, bool enabled) {
    BodyRecord* r = record_pool.New();
    r->owner = owner;
    r->rigidbody = rb;
    Transform* t = owner->transform();
    r->synced_position = t->position();
    r->synced_rotation = t->rotation();
    r->body_position = PlanePoint(r->synced_position);
    r->body_angle = PlaneAngle(r->synced_rotation);

    b2BodyDef def;
    def.position = r->body_position;
    def.angle = r->body_angle;
    def.enabled = enabled;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r);
    if (rb) {
        def.type = rb->is_kinematic_ ? b2_kinematicBody : b2_dynamicBody;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angular_drag_;
        def.fixedRotation = rb->freeze_rotation_;
        if (!rb->is_kinematic_) {
            def.linearVelocity = b2Vec2(rb->pending_velocity_.x, rb->pending_velocity_.y);
            def.angularVelocity = rb->pending_angular_velocity_;
        }
        rb->pending_velocity_ = Vector2(0);
        rb->pending_angular_velocity_ = 0;
    } else {
        def.type = b2_staticBody;
    }
    r->body = b2.CreateBody(&def);
    r->dynamic = def.type == b2_dynamicBody;
    r->enabled = enabled;
    r->index = records.size();
    records.push_back(r);
    return r;
}

void PhysicsWorld::Impl::DeleteRecord(BodyRecord* r) {
    // Box2D reports the contacts it drops, reading our fixtures: free them only afterwards.
    b2.DestroyBody(r->body);
    for (PhysicsFixture* f : r->fixtures) {
        f->collider->fixture_ = nullptr;
        fixture_pool.Delete(f);
    }
    r->fixtures.clear();
    if (r->rigidbody) r->rigidbody->record_ = nullptr;
    size_t i = r->index;
    records[i] = records.back();
    records[i]->index = i;
    records.pop_back();
    record_pool.Delete(r);
}

void PhysicsWorld::Impl::SetOffset(PhysicsFixture* f, bool offset) {
    if (f->offset == offset) return;
    f->offset = offset;
    BodyRecord* r = f->record;
    r->offset_shapes += offset ? 1 : -1;
    if (!offset || r->offset_shapes != 1) return;
    // The first shape that the angle moves: from now on the body's angle is the object's heading,
    // which it may have drifted from while only centred shapes rode on it.
    float heading = PlaneAngle(r->owner->transform()->rotation());
    if (heading != r->body->GetAngle()) r->body->SetTransform(r->body->GetPosition(), heading);
    r->body_angle = heading;
    r->synced_rotation = r->owner->transform()->rotation();
}

b2Vec2 PhysicsWorld::Impl::LocalOffset(const BodyRecord* r, const Collider* c) {
    GameObject* go = c->gameObject();
    if (go == r->owner && c->center_ == Vector3(0)) return b2Vec2(0, 0);
    Vector3 world_center = go->transform()->TransformPoint(c->center_);
    Transform* owner = r->owner->transform();
    b2Vec2 origin = PlanePoint(owner->position());
    b2Rot rot(PlaneAngle(owner->rotation()));
    return b2MulT(rot, PlanePoint(world_center) - origin);
}

void PhysicsWorld::Impl::AddFixture(BodyRecord* r, Collider* c) {
    PhysicsFixture* f = fixture_pool.New();
    f->collider = c;
    f->record = r;
    f->id = next_fixture_id++;
    f->layer = c->layer();
    f->radius = c->worldRadius();
    f->sensor = c->is_trigger_;

    b2CircleShape shape;
    shape.m_radius = f->radius;
    shape.m_p = LocalOffset(r, c);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = f->sensor;
    def.filter.groupIndex = static_cast<int16>(f->layer);  // what ContactRecorder::ShouldCollide reads
    // Triggers weigh nothing: a pick-up sphere must not move the hero's centre of mass.
    def.density = f->sensor ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(f);
    f->fixture = r->body->CreateFixture(&def);
    r->fixtures.push_back(f);
    if (f->sensor) ++r->sensor_count;
    c->fixture_ = f;
    SetOffset(f, shape.m_p.x != 0 || shape.m_p.y != 0);
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord* r) {
    if (!r->rigidbody || r->body->GetType() != b2_dynamicBody) return;
    r->body->ResetMassData();
    float mass = r->rigidbody->mass_;
    if (mass <= 0) return;
    b2MassData md;
    r->body->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.I = 0;
    }
    md.mass = mass;
    r->body->SetMassData(&md);
}

void PhysicsWorld::Impl::RefreshShape(PhysicsFixture* f) {
    Collider* c = f->collider;
    BodyRecord* r = f->record;
    if (f->sensor != c->is_trigger_) {
        f->sensor = c->is_trigger_;
        r->sensor_count += f->sensor ? 1 : -1;
        f->fixture->SetSensor(f->sensor);
        f->fixture->SetDensity(f->sensor ? 0.0f : 1.0f);
        // Whether two crowd circles meet in Box2D hangs on their being solid.
        if (f->layer == crowd.layer && crowd.grid()) f->fixture->Refilter();
    }
    auto* shape = static_cast<b2CircleShape*>(f->fixture->GetShape());
    f->radius = c->worldRadius();
    shape->m_radius = f->radius;
    shape->m_p = LocalOffset(r, c);
    SetOffset(f, shape->m_p.x != 0 || shape->m_p.y != 0);
    // Re-placing the body where it is refits its broad-phase boxes; contacts stay and are tested
    // against the new circle in the next step.
    r->body->SetTransform(r->body->GetPosition(), r->body->GetAngle());
    ApplyMass(r);
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : PhysicsWorld(world, MatrixFromFile()) { SetCrowd(CrowdFromFile()); }

PhysicsWorld::PhysicsWorld(World& world, const CollisionMatrix& matrix)
    : world_(&world), impl_(std::make_unique<Impl>(matrix)) {
    if (!QuietBox2DTimer()) Log::Error("physics: Box2D's own timer is in use");
    // A second physics for the same World would step every body twice.
    assert(!Of(world_) && "this World already has a PhysicsWorld");
    Registry().emplace_back(world_, this);
    world_->AddSystem(this);
    // Objects made before the physics (a scene loaded first) join now.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (GameObject* root : world_->roots()) {
        root->GetComponentsInChildren<Rigidbody>(bodies, true);
        root->GetComponentsInChildren<Collider>(colliders, true);
    }
    for (Rigidbody* rb : bodies)
        if (rb->isActiveAndEnabled()) EnableRigidbody(rb);
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled()) AttachCollider(c);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving us must not reach into freed records.
    while (!impl_->records.empty()) impl_->DeleteRecord(impl_->records.back());
    world_->RemoveSystem(this);
    std::erase_if(Registry(), [this](const auto& e) { return e.second == this; });
}

PhysicsWorld* PhysicsWorld::Of(const World* world) {
    for (const auto& [w, p] : Registry())
        if (w == world) return p;
    return nullptr;
}

const CollisionMatrix& PhysicsWorld::matrix() const { return impl_->matrix; }

void PhysicsWorld::SetMatrix(const CollisionMatrix& matrix) {
    impl_->matrix = matrix;
    for (BodyRecord* r : impl_->records)
        for (PhysicsFixture* f : r->fixtures) f->fixture->Refilter();
}

const CrowdSettings& PhysicsWorld::crowd() const { return impl_->crowd; }

void PhysicsWorld::SetCrowd(const CrowdSettings& crowd) {
    const int before = impl_->crowd.grid() ? impl_->crowd.layer : -1;
    impl_->crowd = crowd;
    const int after = crowd.grid() ? crowd.layer : -1;
    if (before == after) return;
    impl_->recorder.SetCrowdLayer(after);
    for (BodyRecord* r : impl_->records)
        for (PhysicsFixture* f : r->fixtures)
            if (f->layer == before || f->layer == after) f->fixture->Refilter();
}

bool PhysicsWorld::stepping() const { return impl_->stepping; }

int PhysicsWorld::activeBodyCount() const {
    int n = 0;
    for (const BodyRecord* r : impl_->records) n += r->enabled ? 1 : 0;
    return n;
}

void PhysicsWorld::AttachCollider(Collider* c) {
    if (c->fixture_) return;
    Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
    BodyRecord* r;
    if (rb) {
        if (!rb->record_) EnableRigidbody(rb);
        r = rb->record_;
        // EnableRigidbody may have taken this collider in already, walking the hierarchy.
        if (c->fixture_) return;
    } else {
        r = impl_->NewRecord(c->gameObject(), nullptr, true);
    }
    impl_->AddFixture(r, c);
    impl_->ApplyMass(r);
}

void PhysicsWorld::DetachCollider(Collider* c) {
    PhysicsFixture* f = c->fixture_;
    if (!f) return;
    BodyRecord* r = f->record;
    r->body->DestroyFixture(f->fixture);
    std::erase(r->fixtures, f);
    if (f->sensor) --r->sensor_count;
    if (f->offset) --r->offset_shapes;
    c->fixture_ = nullptr;
    impl_->fixture_pool.Delete(f);
    if (!r->rigidbody) {
        impl_->DeleteRecord(r);
    } else {
        impl_->ApplyMass(r);
    }
}

void PhysicsWorld::EnableRigidbody(Rigidbody* rb) {
    BodyRecord* r = rb->record_;
    if (!r) {
        r = impl_->NewRecord(rb->gameObject(), rb, rb->isActiveAndEnabled());
        rb->record_ = r;
        // Colliders below that joined before there was a body here (a Rigidbody added by code to an
        // object that already had colliders) move onto it.
        std::vector<Collider*> below;
        rb->gameObject()->GetComponentsInChildren<Collider>(below);
        for (Collider* c : below) {
            if (!c->fixture_ || c->fixture_->record == r) continue;
            if (c->gameObject()->GetComponentInParent<Rigidbody>() != rb) continue;
            DetachCollider(c);
            impl_->AddFixture(r, c);
        }
        impl_->ApplyMass(r);
        return;
    }
    if (r->enabled || !rb->isActiveAndEnabled()) return;
    // Back from the pool: start where the transform is now, with nothing to sweep from.
    Transform* t = r->owner->transform();
    r->synced_position = t->position();
    r->synced_rotation = t->rotation();
    r->body_position = PlanePoint(r->synced_position);
    r->body_angle = PlaneAngle(r->synced_rotation);
    r->body->SetTransform(r->body_position, r->body_angle);
    r->stepped = false;
    r->has_target = false;
    r->body->SetEnabled(true);
    r->enabled = true;
}

void PhysicsWorld::DisableRigidbody(Rigidbody* rb) {
    BodyRecord* r = rb->record_;
    if (!r || !r->enabled) return;
    // A pooled object comes back at rest.
    r->body->SetLinearVelocity(b2Vec2(0, 0));
    r->body->SetAngularVelocity(0);
    r->body->SetEnabled(false);
    r->enabled = false;
    r->has_target = false;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    if (rb->record_) impl_->DeleteRecord(rb->record_);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    BodyRecord* r = rb->record_;
    if (!r) return;
    r->body->SetLinearDamping(rb->drag_);
    r->body->SetAngularDamping(rb->angular_drag_);
    r->body->SetFixedRotation(rb->freeze_rotation_);
    impl_->ApplyMass(r);
}

void PhysicsWorld::SetKinematic(Rigidbody* rb, bool kinematic) {
    BodyRecord* r = rb->record_;
    if (!r) return;
    impl_->recorder.BeginTypeChange();
    r->body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    r->dynamic = !kinematic;
    impl_->recorder.EndTypeChange();
    // Placing it where it is makes Box2D look for its contacts at the start of the next step, so
    // the pairs just dropped come back in that step rather than one later.
    r->body->SetTransform(r->body->GetPosition(), r->body->GetAngle());
    if (kinematic) {
        // A kinematic body goes only where code puts it.
        r->body->SetLinearVelocity(b2Vec2(0, 0));
        r->body->SetAngularVelocity(0);
    } else {
        impl_->ApplyMass(r);
    }
}

void PhysicsWorld::RefreshCollider(Collider* c) {
    if (c->fixture_) impl_->RefreshShape(c->fixture_);
}

void PhysicsWorld::OverlapCircle(const Vector3& center, float radius, uint32_t layer_mask, std::vector<Collider*>& out,
                                 bool include_triggers) const {
    b2Vec2 c = PlanePoint(center);
    radius = std::max(radius, 0.0f);
    b2AABB box;
    box.lowerBound = c - b2Vec2(radius, radius);
    box.upperBound = c + b2Vec2(radius, radius);
    QueryFixtures(impl_->b2, box, [&](b2Fixture* fixture) {
        const PhysicsFixture* f = FixtureOf(fixture);
        if (!(layer_mask & LayerMask::Of(f->layer))) return;
        if (f->sensor && !include_triggers) return;
        b2Vec2 p = fixture->GetBody()->GetWorldPoint(static_cast<const b2CircleShape*>(fixture->GetShape())->m_p);
        float reach = radius + f->radius;
        if (b2DistanceSquared(p, c) <= reach * reach) out.push_back(f->collider);
    });
}

// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::PreStep() {
    swept.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        BodyRecord* r = records[i];
        if (!r->enabled) continue;
        b2Body* body = r->body;
        Transform* t = r->owner->transform();
        if (r->has_target) {
            // MovePosition: placed there now, as if code had moved the transform.
            r->has_target = false;
            Vector3 p = t->position();
            t->SetPosition(Vector3(r->target.x, p.y, r->target.y));
        }
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        const bool moved = p != r->synced_position;
        const bool turned = q != r->synced_rotation;
        if (moved || turned) {
            // Moved or turned by code since the last step: the body follows at once. A turn alone
            // changes only the body's angle, and only where a shape off its centre makes the angle
            // matter (a monster facing the hero each step leaves its body, its velocity and its
            // contacts untouched).
            b2Vec2 to = moved ? PlanePoint(p) : r->body_position;
            float angle = turned && r->offset_shapes > 0 ? PlaneAngle(q) : r->body_angle;
            if (moved || angle != r->body_angle) {
                b2Transform from = body->GetTransform();
                body->SetTransform(to, angle);
                // Kinematic and fixed bodies are where code puts them; their triggers sweep the way there.
                if (moved && !r->dynamic && r->stepped && r->sensor_count > 0 && !(from.p == to))
                    swept.push_back({r, from});
            }
            r->synced_position = p;
            r->synced_rotation = q;
            r->body_position = to;
            r->body_angle = angle;
        }
        for (PhysicsFixture* f : r->fixtures) {
            // Layers and scales changed by code (a bullet grown by a skill) reach the shape here.
            int layer = f->collider->gameObject()->layer();
            if (layer != f->layer) {
                f->layer = layer;
                b2Filter filter = f->fixture->GetFilterData();
                filter.groupIndex = static_cast<int16>(layer);
                f->fixture->SetFilterData(filter);  // refilters the fixture's contacts
            }
            if (f->collider->worldRadius() != f->radius) RefreshShape(f);
        }
    }
}

void PhysicsWorld::Impl::PostStep() {
    for (size_t i = 0; i < records.size(); ++i) {
        BodyRecord* r = records[i];
        if (!r->enabled) continue;
        r->stepped = true;
        // Only dynamic bodies move during the step.
        if (!r->dynamic) {
            // A kinematic body here never has a velocity (code moves it), so it has nothing for
            // Box2D to solve on its own: let it rest instead of seeding an island of one every
            // step. Its contacts go on being tested, since every dynamic body stays awake, and a
            // dynamic body that pushes against it wakes it into its island as before.
            if (r->rigidbody && r->body->IsAwake()) r->body->SetAwake(false);
            continue;
        }
        b2Body* body = r->body;
        b2Vec2 bp = body->GetPosition();
        float angle = body->GetAngle();
        if (bp == r->body_position && angle == r->body_angle) continue;
        Transform* t = r->owner->transform();
        Vector3 p = r->synced_position;
        p.x = bp.x;
        p.z = bp.y;
        t->SetPosition(p);
        if (angle != r->body_angle)
            t->SetRotation(glm::angleAxis(YawOf(angle - r->body_angle), Vector3(0, 1, 0)) * r->synced_rotation);
        // Keep what the transform reads back, so the next step sees no move by code.
        r->synced_position = t->position();
        r->synced_rotation = t->rotation();
        r->body_position = bp;
        r->body_angle = angle;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.PreStep();
    if (!m.swept.empty()) m.sweeper.Prepare(m.swept, m.records, m.matrix);
    m.stepping = true;
    m.recorder.BeginStep();
    m.b2.Step(dt, kVelocityIterations, kPositionIterations);
    if (m.crowd.grid()) m.separation.Separate(m.records, m.matrix, m.crowd.layer, m.crowd.passes);
    m.recorder.EndStep();
    m.stepping = false;
    m.PostStep();
    if (!m.swept.empty()) m.sweeper.Report(m.recorder);
    m.delivery.Gather(m.recorder.contacts());
    m.delivery.Deliver();
}
