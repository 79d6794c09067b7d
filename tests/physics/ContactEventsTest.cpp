// Contacts: triggers against solid bodies, when and to whom events are delivered, and handlers that
// pool or destroy objects while the contacts of one step are still being delivered.

#include <algorithm>

#include "physics/PhysicsFixture.h"

namespace {
using ContactEventsTest = PhysicsTest;
}

TEST_F(ContactEventsTest, SolidBodiesCollideAndStayApart) {
    GameObject* a = Make("a", "Monster", -1.5f, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* b = Make("b", "Monster", 1.5f, 0, 0.5f, false, BodyKind::kDynamic);
    a->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    b->GetComponent<Rigidbody>()->SetVelocity(Vector3(-5, 0, 0));
    Steps(30);
    EXPECT_EQ(Count("a collide b"), 1);
    EXPECT_EQ(Count("b collide a"), 1);
    EXPECT_EQ(Count("a enter b"), 0);
    // They pushed each other instead of passing through.
    float gap = b->transform()->position().x - a->transform()->position().x;
    EXPECT_GT(gap, 0.95f);
}

TEST_F(ContactEventsTest, TriggerPassesThroughASolidBodyReportingEnterAndExit) {
    GameObject* wall = Make("wall", "Monster", 0, 0, 0.5f, false, BodyKind::kFixed);
    GameObject* ghost = Make("ghost", "Monster", -2, 0, 0.5f, true, BodyKind::kDynamic);
    ghost->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    Steps(12);  // overlapping the wall since -0.9
    EXPECT_EQ(journal, (std::vector<std::string>{"wall enter ghost", "ghost enter wall"}));
    EXPECT_NEAR(ghost->transform()->position().x, -0.8f, 1e-4f);
    Steps(28);
    EXPECT_EQ(Count("ghost exit wall"), 1);
    EXPECT_EQ(Count("wall exit ghost"), 1);
    EXPECT_EQ(Count("ghost collide wall"), 0);
    // Nothing stopped it, and the wall did not move.
    EXPECT_NEAR(ghost->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(wall->transform()->position(), Vector3(0));
}

TEST_F(ContactEventsTest, HandlersRunAfterTheStepWithTransformsAlreadyUpdated) {
    GameObject* target = Make("target", "Monster", 0, 0, 0.5f, true, BodyKind::kFixed);
    GameObject* mover = Make("mover", "Monster", -1.1f, 0, 0.5f, true, BodyKind::kDynamic);
    auto* rb = mover->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(10, 0, 0));
    bool stepping = true;
    float seen_x = 0;
    int step_count_in_handler = -1;
    target->GetComponent<ContactLog>()->on_trigger_enter = [&](Collider* other) {
        stepping = physics->stepping();
        seen_x = other->transform()->position().x;
        step_count_in_handler = physics->activeBodyCount();
        // Deactivating from a handler takes effect at once: Box2D is not locked here.
        other->gameObject()->SetActive(false);
    };
    // 0.2 units a step: the step that starts at -0.9 finds the overlap and ends at -0.7.
    Steps(1);
    EXPECT_TRUE(journal.empty());
    Steps(1);
    EXPECT_FALSE(stepping);
    EXPECT_NEAR(seen_x, -0.7f, 1e-4f);
    EXPECT_EQ(step_count_in_handler, 2);
    EXPECT_EQ(physics->activeBodyCount(), 1);
    std::vector<Collider*> found;
    physics->OverlapCircle(Vector3(-0.4f, 0, 0), 0.1f, LayerMask::kEverything, found);
    EXPECT_EQ(found, (std::vector<Collider*>{target->GetComponent<Collider>()}));
    // The mover was pooled before its own handlers ran, so it heard nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"target enter mover"}));
}

TEST_F(ContactEventsTest, EveryBehaviourOnBothObjectsHearsTheContact) {
    GameObject* bullet = Make("bullet", "Bullet", 0, 0, 0.2f, true, BodyKind::kKinematic);
    GameObject* monster = Make("monster", "Monster", 0.3f, 0, 0.5f, false, BodyKind::kDynamic);
    Log(monster);  // a second behaviour
    Steps(1);
    EXPECT_EQ(Count("monster enter bullet"), 2);
    EXPECT_EQ(Count("bullet enter monster"), 1);
    (void)bullet;
}

TEST_F(ContactEventsTest, DestroyingInsideAHandlerIsSafeAndSilencesTheRestOfTheStep) {
    // Three bullets reach one monster in the same step; the first hit destroys it at once.
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    for (int i = 0; i < 3; ++i) Make("bullet" + std::to_string(i), "Bullet", 0.1f * i, 0.3f, 0.2f, true, BodyKind::kKinematic);
    int hits = 0;
    monster->GetComponent<ContactLog>()->on_trigger_enter = [&](Collider* other) {
        ++hits;
        world.DestroyImmediate(other->gameObject());       // the bullet, freed now
        world.DestroyImmediate(monster);                   // and the monster itself
    };
    Steps(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(world.Find("monster"), nullptr);
    Steps(3);
    EXPECT_EQ(physics->activeBodyCount(), 2);  // the two bullets left
}

TEST_F(ContactEventsTest, DeferredDestroyInAHandlerStopsLaterContactsOfThatObject) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    for (int i = 0; i < 3; ++i) Make("bullet" + std::to_string(i), "Bullet", 0.1f * i, 0.3f, 0.2f, true, BodyKind::kKinematic);
    monster->GetComponent<ContactLog>()->on_trigger_enter = [&](Collider*) { world.Destroy(monster); };
    Steps(2);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& s) { return s.rfind("monster enter", 0) == 0; }), 1);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& s) { return s.find("enter monster") != std::string::npos; }), 1);
}

TEST_F(ContactEventsTest, ChildColliderContactsReachTheBodysObjectToo) {
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* pick = world.CreateGameObject("gem", hero);
    pick->SetLayer(Layers::NameToLayer("Gem"));
    auto* sphere = pick->AddComponent<SphereCollider>();
    sphere->SetRadius(3);
    sphere->SetIsTrigger(true);
    Log(pick);
    Make("Gem(Clone)", "Gem", 2, 0, 0.3f, true, BodyKind::kFixed);
    Steps(1);
    EXPECT_EQ(Count("gem enter Gem(Clone)"), 1);
    EXPECT_EQ(Count("hero enter Gem(Clone)"), 1);
    // The gem meets the pick-up sphere, which is what it is told about.
    EXPECT_EQ(Count("Gem(Clone) enter gem"), 1);
    EXPECT_EQ(sphere->attachedRigidbody(), hero->GetComponent<Rigidbody>());
}

TEST_F(ContactEventsTest, KinematicSwitchKeepsOngoingContactsWithoutNewEnters) {
    GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    Make("strike", "Bullet", 0.2f, 0, 1.0f, true, BodyKind::kFixed);
    GameObject* other = Make("other", "Monster", 0.9f, 0, 0.5f, false, BodyKind::kDynamic);
    Steps(1);
    ASSERT_EQ(Count("monster enter strike"), 1);
    auto* rb = monster->GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(3, 0, 0));
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector3(0));
    rb->SetVelocity(Vector3(3, 0, 0));  // ignored while kinematic
    Vector3 before = monster->transform()->position();
    Steps(5);
    EXPECT_EQ(monster->transform()->position(), before);
    // A kinematic body and a fixed one do not meet: the strike's contact ends quietly.
    EXPECT_EQ(Count("monster enter strike"), 1);
    EXPECT_EQ(Count("monster exit strike"), 0);
    rb->SetIsKinematic(false);
    Steps(1);
    // Still overlapping when it is dynamic again: it meets the strike anew.
    EXPECT_EQ(Count("monster enter strike"), 2);
    // The dynamic neighbour kept touching the whole time: one enter only.
    EXPECT_EQ(Count("monster enter other"), 1);
    rb->SetVelocity(Vector3(-2, 0, 0));
    Steps(5);
    EXPECT_LT(monster->transform()->position().x, before.x - 0.1f);
    (void)other;
}
