// Bodies and transforms agree: velocity moves the object, code moves the body, child colliders ride
// on their parent's body, and scale and radius reach the shapes.

#include "physics/PhysicsFixture.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"

namespace {
using BodySyncTest = PhysicsTest;

// Collects the colliders that a circle on the ground plane touches, with y fixed at 0. The trigger
// argument keeps its default, which lets triggers through as well, so a test that wants solid
// shapes alone calls OverlapCircle itself with false.
std::vector<Collider*> Around(PhysicsWorld& physics, float x, float z, float r, uint32_t mask = LayerMask::kEverything) {
    std::vector<Collider*> out;
    physics.OverlapCircle(Vector3(x, 0, z), r, mask, out);
    return out;
}
}  // namespace

TEST_F(BodySyncTest, VelocityMovesTheTransformOnTheGroundPlaneKeepingItsHeight) {
    GameObject* hero = Make("hero", "Hero", 1, 2, 0.5f, false, BodyKind::kDynamic);
    hero->transform()->SetPosition(Vector3(1, 0.7f, 2));
    auto* rb = hero->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(5, 9, -2.5f));  // the up part means nothing on the plane
    EXPECT_EQ(rb->velocity(), Vector3(5, 0, -2.5f));
    // A step lasts 0.02 s, so ten steps make 0.2 s: x goes from 1 to 1 + 5 * 0.2 = 2, and z from 2
    // to 2 - 2.5 * 0.2 = 1.5. The height of 0.7 set above must come through untouched, because the
    // simulation works in x and z alone.
    Steps(10);
    Vector3 p = hero->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0.7f);
}

TEST_F(BodySyncTest, CodeMovingTheTransformMovesTheBody) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    auto* rb = monster->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    monster->transform()->SetPosition(Vector3(30, 0, 30));
    // The new transform position is taken over before the body is moved, so one step at speed 1
    // adds 0.02 to 30. The queries below check that the collider went along and left nothing at
    // the old place.
    Steps(1);
    // Teleported, and the velocity carried on from there.
    EXPECT_NEAR(monster->transform()->position().x, 30.02f, 1e-4f);
    EXPECT_EQ(Around(*physics, 30, 30, 0.1f).size(), 1u);
    EXPECT_TRUE(Around(*physics, 0, 0, 0.1f).empty());
    // Unlike setting the transform, this request waits for the next step. The velocity still
    // applies in that step, which is why x ends at -4 + 0.02 = -3.98 while z, with no speed, lands
    // exactly on 1.
    rb->MovePosition(Vector3(-4, 0, 1));
    EXPECT_NEAR(rb->position().x, 30.02f, 1e-4f);  // not before the step
    Steps(1);
    EXPECT_NEAR(monster->transform()->position().x, -3.98f, 1e-4f);
    EXPECT_NEAR(monster->transform()->position().z, 1.0f, 1e-4f);
}

TEST_F(BodySyncTest, TurningFollowsAngularVelocityAndCodeTurnsTheBody) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* muzzle = world.CreateGameObject("muzzle", hero);
    // Two units is well beyond the hero's own radius of 0.5, so a small probe at that distance can
    // find the muzzle's circle but not the hero's.
    muzzle->transform()->SetLocalPosition(Vector3(0, 0, 2));  // two units in front
    auto* sight = muzzle->AddComponent<SphereCollider>();
    sight->SetRadius(0.2f);
    sight->SetIsTrigger(true);  // weightless: the hero still turns about its own centre
    auto* rb = hero->GetComponent<Rigidbody>();
    // A quarter turn to the right (forward +z swinging to +x) in 50 steps.
    rb->SetAngularDrag(0);
    // Fifty steps of 0.02 s make one second, so pi/2 radians per second gives the quarter turn.
    // Drag has to be zero for this, or the turn would fall short.
    rb->SetAngularVelocity(Vector3(0, Math::kPi / 2, 0));
    EXPECT_NEAR(rb->angularVelocity().y, Math::kPi / 2, 1e-5f);
    Steps(50);
    // The spin is stopped here so that the rotation set by code further down is not turned on
    // during its step.
    rb->SetAngularVelocity(Vector3(0));
    Vector3 forward = hero->transform()->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
    EXPECT_EQ(Around(*physics, 2, 0, 0.05f).size(), 1u);  // the muzzle's circle turned with it
    // Facing set by code (as the chase does) turns the body and its child shapes before the step.
    hero->transform()->SetRotation(Math::LookRotation(Vector3(-1, 0, 0)));
    Steps(1);
    EXPECT_EQ(Around(*physics, -2, 0, 0.05f).size(), 1u);
    EXPECT_TRUE(Around(*physics, 2, 0, 0.05f).empty());
    EXPECT_NEAR(hero->transform()->forward().x, -1.0f, 1e-4f);
}

TEST_F(BodySyncTest, ChildCollidersJoinTheNearestRigidbodyAbove) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* arm = world.CreateGameObject("arm", hero);
    GameObject* hand = world.CreateGameObject("hand", arm);
    // The arm between hand and hero has neither body nor collider, so the search for a Rigidbody
    // has to go past it to the grandparent. The offset of 1.5 keeps the hand's centre clear of the
    // hero's circle, and the later probe can then match the hand alone.
    hand->transform()->SetLocalPosition(Vector3(1.5f, 0, 0));
    auto* c = hand->AddComponent<SphereCollider>();
    GameObject* loose = world.CreateGameObject("loose");
    loose->transform()->SetPosition(Vector3(0, 0, 5));
    auto* fixed = loose->AddComponent<SphereCollider>();
    EXPECT_EQ(c->attachedRigidbody(), hero->GetComponent<Rigidbody>());
    // With no Rigidbody on it or above it, a collider still gets a body in the world, as the count
    // below shows, but reports no attached Rigidbody.
    EXPECT_EQ(fixed->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics->activeBodyCount(), 2);  // the hero's compound body and the loose one
    hero->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 10));
    Steps(10);
    // The hand rode along: its circle is two units further on, still beside the hero.
    EXPECT_EQ(Around(*physics, 1.5f, 2, 0.05f), (std::vector<Collider*>{c}));
    EXPECT_NEAR(hand->transform()->position().z, 2.0f, 1e-4f);
}

TEST_F(BodySyncTest, ARigidbodyAddedLaterTakesOverTheCollidersBelowIt) {
    GameObject* box = world.CreateGameObject("box");
    auto* c = box->AddComponent<SphereCollider>();
    GameObject* lid = world.CreateGameObject("lid", box);
    auto* lid_c = lid->AddComponent<SphereCollider>();
    // Before the Rigidbody arrives, the box and its child lid each stand as a body of their own.
    // Adding it to the parent merges both, so the count drops to 1 at once, without a step in
    // between.
    EXPECT_EQ(physics->activeBodyCount(), 2);
    auto* rb = box->AddComponent<Rigidbody>();
    EXPECT_EQ(physics->activeBodyCount(), 1);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(lid_c->attachedRigidbody(), rb);
}

TEST_F(BodySyncTest, RadiusFollowsScaleAndChangesAtRunTime) {
    GameObject* bullet = Make("bullet", "Bullet", 0, 0, 0.5f, true, BodyKind::kKinematic);
    auto* c = bullet->GetComponent<Collider>();
    // The radius of 0.5 is multiplied by the largest scale, 2, giving 1.0. The probe at 0.95 with
    // radius 0.01 lies inside the grown circle and well outside the old one, so it proves that the
    // physics shape was resized and not just the reported number.
    bullet->transform()->SetLocalScale(Vector3(2, 1, 1));  // a skill grows the bullet
    EXPECT_FLOAT_EQ(c->worldRadius(), 1.0f);
    Steps(1);
    EXPECT_EQ(Around(*physics, 0.95f, 0, 0.01f).size(), 1u);
    // Capsules stand up: only x and z widen them.
    GameObject* monster = world.CreateGameObject("monster");
    auto* capsule = monster->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height scale of 4 must be left out: 0.5 * max(1, 1.5) = 0.75. Had y counted, the result
    // would be 2.
    monster->transform()->SetLocalScale(Vector3(1, 4, 1.5f));
    EXPECT_FLOAT_EQ(capsule->worldRadius(), 0.75f);
}

TEST_F(BodySyncTest, GrowingAPickUpRadiusKeepsWhatIsInsideAndFindsMore) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* pick = world.CreateGameObject("gem", hero);
    // The sphere needs the Gem layer because gems meet gems but not the hero. On the hero's layer
    // it would pass over both pick-ups without an event.
    pick->SetLayer(Layers::NameToLayer("Gem"));
    auto* sphere = pick->AddComponent<SphereCollider>();
    // Two circles overlap when their centres are closer than the sum of the radii. At radius 3 the
    // reach is 3.3, which takes in the gem at 2 but not the one at 8; at radius 20 it is 20.3 and
    // takes in both.
    sphere->SetRadius(3);
    sphere->SetIsTrigger(true);
    Make("near", "Gem", 2, 0, 0.3f, true, BodyKind::kFixed);
    Make("far", "Gem", 8, 0, 0.3f, true, BodyKind::kFixed);
    Steps(1);
    EXPECT_EQ(Count("near enter gem"), 1);
    sphere->SetRadius(20);
    Steps(1);
    EXPECT_EQ(Count("near enter gem"), 1);
    EXPECT_EQ(Count("far enter gem"), 1);
    // Shrinking back must end the far contact alone. If a resize dropped and remade the contacts,
    // the near gem would show an extra enter or an exit here.
    sphere->SetRadius(3);
    Steps(1);
    EXPECT_EQ(Count("far exit gem"), 1);
    EXPECT_EQ(Count("near exit gem"), 0);
}

TEST_F(BodySyncTest, NothingMovesOrMeetsAtTimeScaleZero) {
    GameObject* monster = Make("monster", "Monster", -2, 0, 0.5f, true, BodyKind::kDynamic);
    Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kFixed);
    monster->GetComponent<Rigidbody>()->SetVelocity(Vector3(10, 0, 0));
    // Ticks still run at scale zero, but no physics step comes out of them. The velocity set above
    // is kept and takes effect once time runs again.
    world.SetTimeScale(0);
    Steps(50);
    EXPECT_EQ(monster->transform()->position(), Vector3(-2, 0, 0));
    EXPECT_TRUE(journal.empty());
    world.SetTimeScale(1);
    // At 0.2 units a step the circles first touch at x = -1, after five steps. The seventh step
    // starts at -0.8, clearly overlapping, so the enter is certain to be reported by its end.
    Steps(7);
    EXPECT_EQ(Count("monster enter hero"), 1);
}

TEST_F(BodySyncTest, OverlapCircleHonoursTheLayerMaskAndTriggers) {
    auto* m = Make("m", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic)->GetComponent<Collider>();
    auto* g = Make("g", "Gem", 0.5f, 0, 0.5f, true, BodyKind::kFixed)->GetComponent<Collider>();
    // The box is out of reach for the queries below: a radius of 1 plus its own 0.5 is far less
    // than 5. No step is run either, so the queries must see freshly made shapes.
    Make("b", "Box", 5, 0, 0.5f, false, BodyKind::kFixed);
    EXPECT_EQ(Around(*physics, 0, 0, 1, LayerMask::GetMask({"Monster"})), (std::vector<Collider*>{m}));
    // A name that matches no layer adds nothing to the mask. It must neither widen it nor spoil
    // the valid name beside it.
    EXPECT_EQ(Around(*physics, 0, 0, 1, LayerMask::GetMask({"Gem", "NoSuchLayer"})), (std::vector<Collider*>{g}));
    std::vector<Collider*> solid;
    // The final false leaves triggers out, so the gem drops from the result although it overlaps
    // and its layer is allowed.
    physics->OverlapCircle(Vector3(0), 1, LayerMask::kEverything, solid, false);
    EXPECT_EQ(solid, (std::vector<Collider*>{m}));
    EXPECT_EQ(Around(*physics, 0, 0, 1).size(), 2u);
}

TEST_F(BodySyncTest, TemplatesDescribeBodiesAndShapes) {
    auto doc = JsonDocument::Parse(R"({
        "rb": {"type": "Rigidbody", "isKinematic": true, "mass": 3, "drag": 2, "freezeRotation": true},
        "sphere": {"type": "SphereCollider", "radius": 1.5, "isTrigger": true, "center": [0, 0, 1]},
        "capsule": {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}})");
    ASSERT_TRUE(doc);
    // Create gives back an owning pointer to a base type, and the component belongs to no object
    // yet. Load has to work in that state, before any body exists. The dynamic_cast then checks
    // that the type name led to the right class.
    auto rb = ComponentRegistry::Create("Rigidbody");
    rb->Load(doc->Root().Get("rb"));
    auto* r = dynamic_cast<Rigidbody*>(rb.get());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isKinematic());
    EXPECT_FLOAT_EQ(r->mass(), 3);
    EXPECT_FLOAT_EQ(r->drag(), 2);
    EXPECT_TRUE(r->freezeRotation());
    auto sphere = ComponentRegistry::Create("SphereCollider");
    sphere->Load(doc->Root().Get("sphere"));
    auto* s = dynamic_cast<SphereCollider*>(sphere.get());
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->radius(), 1.5f);
    EXPECT_TRUE(s->isTrigger());
    EXPECT_EQ(s->center(), Vector3(0, 0, 1));
    auto capsule = ComponentRegistry::Create("CapsuleCollider");
    capsule->Load(doc->Root().Get("capsule"));
    auto* c = dynamic_cast<CapsuleCollider*>(capsule.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->radius(), 0.4f);
    EXPECT_FLOAT_EQ(c->height(), 1.8f);
    // The capsule entry has no isTrigger key, so this checks the default, which is solid.
    EXPECT_FALSE(c->isTrigger());
    // A shape offset by its centre sits there once on an object.
    GameObject* go = world.CreateGameObject("gem");
    // Ownership moves to the object here, but the component stays where it is, so the raw pointer
    // s can still be compared below. Centre 1 plus radius 1.5 reaches z = 2.5; without the offset
    // the probe at 2.4 would find nothing.
    go->AddComponent(std::move(sphere));
    EXPECT_EQ(Around(*physics, 0, 2.4f, 0.05f), (std::vector<Collider*>{s}));
}

TEST_F(BodySyncTest, MassDecidesWhoPushesWhom) {
    GameObject* heavy = Make("heavy", "Monster", -1, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* light = Make("light", "Monster", 1, 0, 0.5f, false, BodyKind::kDynamic);
    heavy->GetComponent<Rigidbody>()->SetMass(50);
    heavy->GetComponent<Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
    light->GetComponent<Rigidbody>()->SetVelocity(Vector3(-3, 0, 0));
    // The gap of 1 closes at 6 units a second, so they meet with the heavy one near x = -0.5,
    // after about 8 of the 30 steps. Ending beyond that point shows it pushed on, and the light
    // one's speed must have flipped from -3 to positive.
    Steps(30);
    // The heavy one kept going and carried the light one away with it.
    EXPECT_GT(heavy->transform()->position().x, -0.5f);
    EXPECT_GT(light->GetComponent<Rigidbody>()->velocity().x, 0);
}

namespace {
// Records its object's x after three fixed steps in a row, to show at which point of a step a
// waiting routine is resumed.
class AfterStepReader : public Behaviour {
public:
    std::vector<float> seen;
    Routine Watch() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForFixedUpdate();
            seen.push_back(transform()->position().x);
        }
    }
};
}  // namespace

TEST_F(BodySyncTest, RoutinesWaitingForTheFixedStepSeeTheBodyMoved) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    hero->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    auto* reader = hero->AddComponent<AfterStepReader>();
    reader->StartRoutine(reader->Watch());
    Steps(3);
    // This has to be an ASSERT, since the lines below index into the list. One step at speed 5
    // covers 0.1; a routine resumed before the body moved would read 0 first and 0.2 last.
    ASSERT_EQ(reader->seen.size(), 3u);
    EXPECT_NEAR(reader->seen[0], 0.1f, 1e-5f);
    EXPECT_NEAR(reader->seen[2], 0.3f, 1e-5f);
}

TEST_F(BodySyncTest, ATemplateTreeBecomesOneBodyOnceItIsBuilt) {
    // As a monster template is written: body and trigger on the root, a solid foot on a child.
    auto doc = JsonDocument::Parse(R"({"name": "1001", "layer": "Monster", "position": [4, 0, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.6, "isTrigger": true},
            {"type": "Rigidbody", "freezeRotation": true}],
        "children": [{"name": "foot", "layer": "Monster", "components": [{"type": "SphereCollider", "radius": 0.4}]}]})");
    ASSERT_TRUE(doc);
    // The capsule is listed before the Rigidbody and the foot sits on a child, so the colliders
    // must end up on that Rigidbody whatever the order in which the parts are loaded. No step is
    // needed before the checks.
    GameObject* monster = Templates::Build(doc, doc->Root(), nullptr, "test");
    ASSERT_NE(monster, nullptr);
    auto* rb = monster->GetComponent<Rigidbody>();
    EXPECT_EQ(physics->activeBodyCount(), 1);
    EXPECT_EQ(monster->GetComponent<CapsuleCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(monster->Find("foot")->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    rb->SetVelocity(Vector3(-10, 0, 0));
    // Five steps at -10 cover one unit, from 4 to 3. The query there leaves triggers out, so the
    // single hit is the foot, which shows that the child was carried along with the root.
    Steps(5);
    EXPECT_NEAR(monster->transform()->position().x, 3.0f, 1e-4f);
    std::vector<Collider*> solid;
    physics->OverlapCircle(Vector3(3, 0, 0), 0.05f, LayerMask::GetMask({"Monster"}), solid, false);
    EXPECT_EQ(solid.size(), 1u);
}

TEST_F(BodySyncTest, ADisabledRigidbodyTakesItsBodyOut) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    Make("strike", "Bullet", 0.3f, 0, 0.5f, true, BodyKind::kFixed);
    auto* rb = monster->GetComponent<Rigidbody>();
    rb->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(journal.empty());
    // The body still counted is the strike's. The monster's collider does not fall back to a fixed
    // body of its own while its Rigidbody is disabled.
    EXPECT_EQ(physics->activeBodyCount(), 1);
    rb->SetEnabled(true);
    // The two have overlapped from the start, so enabling the body must be enough for the contact
    // to be found in the next step, with no movement.
    Steps(1);
    EXPECT_EQ(Count("monster enter strike"), 1);
}
