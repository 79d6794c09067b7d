// Bodies follow their objects' active state: pooled monsters and bullets take no part in the
// physics while inactive and come back where their transform is when they are taken out again.

#include "physics/PhysicsFixture.h"

namespace {
using ActivationTest = PhysicsTest;

// Asks the physics itself which colliders touch a small circle. The mask lets every layer through,
// so an empty result means that the collider is out of the physics, not that its layer was
// filtered.
std::vector<Collider*> Around(PhysicsWorld& physics, float x, float z, float r) {
    std::vector<Collider*> out;
    physics.OverlapCircle(Vector3(x, 0, z), r, LayerMask::kEverything, out);
    return out;
}
}  // namespace

TEST_F(ActivationTest, InactiveObjectsTakeNoPartAndReturnOnActivation) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* gem = Make("gem", "Gem", 5, 0, 0.5f, true, BodyKind::kFixed);
    Make("strike", "Bullet", 0, 0, 1.0f, true, BodyKind::kFixed);
    Steps(1);
    // The monster and the strike overlap from the start. This meeting must exist, or the missing
    // exits further down would prove nothing.
    ASSERT_EQ(Count("monster enter strike"), 1);
    EXPECT_EQ(physics->activeBodyCount(), 3);

    monster->SetActive(false);
    gem->SetActive(false);
    EXPECT_EQ(physics->activeBodyCount(), 1);
    EXPECT_TRUE(Around(*physics, 5, 0, 0.1f).empty());
    EXPECT_FALSE(gem->GetComponent<Collider>()->takingPart());
    // These steps give the physics the chance to notice that the overlap is gone.
    Steps(3);
    // Leaving by deactivation is quiet, as it is for a pooled object.
    EXPECT_EQ(Count("strike exit monster"), 0);
    EXPECT_EQ(Count("monster exit strike"), 0);

    // Taken from the pool somewhere else, it starts there, at rest.
    monster->transform()->SetPosition(Vector3(20, 0, 0));
    // The position was set while the monster was inactive. Activation has to take it from the
    // transform; a body that kept its old place would come back on top of the strike at the
    // origin.
    monster->SetActive(true);
    gem->SetActive(true);
    EXPECT_EQ(physics->activeBodyCount(), 3);
    EXPECT_EQ(monster->GetComponent<Rigidbody>()->velocity(), Vector3(0));
    EXPECT_EQ(Around(*physics, 20, 0, 0.1f), (std::vector<Collider*>{monster->GetComponent<Collider>()}));
    EXPECT_EQ(Around(*physics, 5, 0, 0.1f), (std::vector<Collider*>{gem->GetComponent<Collider>()}));
    Steps(2);
    // After two steps the transform is still where it was put, so neither an old position nor a
    // leftover speed has moved it.
    EXPECT_EQ(monster->transform()->position(), Vector3(20, 0, 0));
    // Back over the strike: a new meeting.
    monster->transform()->SetPosition(Vector3(0.2f, 0, 0));
    Steps(1);
    // The journal keeps adding up over the test, so the new meeting makes the count 2.
    EXPECT_EQ(Count("monster enter strike"), 2);
}

TEST_F(ActivationTest, APooledBodyForgetsItsVelocity) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    auto* rb = monster->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(5, 0, 0));
    Steps(1);
    monster->SetActive(false);
    monster->SetActive(true);
    Steps(5);
    // One step at speed 5 covers 0.1, a step of 0.02 s. Had the speed survived, the five later
    // steps would have brought x to 0.6.
    EXPECT_NEAR(monster->transform()->position().x, 0.1f, 1e-4f);
}

TEST_F(ActivationTest, DeactivatingAParentTakesItsChildCollidersOutToo) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* pick = world.CreateGameObject("gem", hero);
    pick->SetLayer(Layers::NameToLayer("Gem"));
    // The child has no Rigidbody of its own. Its radius of 3 reaches x = 2 and the hero's 0.5 does
    // not, so the probe there finds the child's collider alone.
    pick->AddComponent<SphereCollider>()->SetRadius(3);
    hero->SetActive(false);
    EXPECT_TRUE(Around(*physics, 2, 0, 0.1f).empty());
    hero->SetActive(true);
    EXPECT_EQ(Around(*physics, 2, 0, 0.1f), (std::vector<Collider*>{pick->GetComponent<Collider>()}));
    // Only the child: the hero keeps its own body shape.
    pick->SetActive(false);
    EXPECT_TRUE(Around(*physics, 2, 0, 0.1f).empty());
    // At the origin both shapes would overlap the probe; with the child out, one remains.
    EXPECT_EQ(Around(*physics, 0, 0, 0.1f).size(), 1u);
}

TEST_F(ActivationTest, DisablingAColliderTakesItOutAndEnablingPutsItBack) {
    // A dying monster switches its trigger off; bullets then pass through it.
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    GameObject* bullet = Make("bullet", "Bullet", -3, 0, 0.2f, true, BodyKind::kKinematic);
    Steps(1);
    monster->GetComponent<Collider>()->SetEnabled(false);
    bullet->transform()->SetPosition(Vector3(3, 0, 0));
    Steps(1);
    EXPECT_TRUE(journal.empty());
    monster->GetComponent<Collider>()->SetEnabled(true);
    // The bullet touches the monster at neither end of this jump: it is 3 units away and the radii
    // add up to 0.7. The meeting is found only because the step covers the path in between, which
    // is also why the empty journal above means something.
    bullet->transform()->SetPosition(Vector3(-3, 0, 0));
    Steps(1);
    EXPECT_EQ(Count("monster enter bullet"), 1);
}

TEST_F(ActivationTest, ObjectsMadeBeforeThePhysicsJoinItWhenItStarts) {
    // With the physics gone, the next objects are made with nothing to join. The new PhysicsWorld
    // has to collect them from the world when it is built.
    physics.reset();
    Make("a", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    Make("b", "Monster", 0.5f, 0, 0.5f, true, BodyKind::kFixed);
    GameObject* sleeping = Make("c", "Monster", 0, 0, 0.5f, true, BodyKind::kFixed);
    sleeping->SetActive(false);
    physics = std::make_unique<PhysicsWorld>(world);
    EXPECT_EQ(physics->activeBodyCount(), 2);
    Steps(1);
    EXPECT_EQ(Count("a enter b"), 1);
    // c overlaps a, but it was inactive when the physics started, so it was left out.
    EXPECT_EQ(Count("a enter c"), 0);
}

TEST_F(ActivationTest, ComponentsOutlivingThePhysicsAreLeftSafe) {
    GameObject* a = Make("a", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    // The components outlive their bodies from here on. Setting a speed, switching the object off
    // and on and destroying it would each normally reach the physics, and now must do without it.
    physics.reset();
    auto* rb = a->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(1, 0, 0));
    EXPECT_FALSE(a->GetComponent<Collider>()->takingPart());
    a->SetActive(false);
    a->SetActive(true);
    world.DestroyImmediate(a);
    Steps(1);
}
