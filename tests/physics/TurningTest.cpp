// Turning a moving body, as monsters face the hero every step: the same little scene is run once
// without turning and once turning the monster's object each step, and both runs must agree on
// where everything went, how fast it moves and which contacts were reported. Shapes off the body's
// centre (a muzzle ahead of it) turn with the object.

#include <algorithm>

#include "physics/PhysicsFixture.h"

namespace {
struct Outcome {
    Vector3 position, velocity, neighbour_position, neighbour_velocity;
    std::vector<std::string> journal;
    int muzzle_found = 0;  // steps in which the muzzle's circle was ahead of the turned monster
};

class TurningTest : public PhysicsTest {
protected:
    Outcome Run(bool turn, bool with_muzzle) {
        GameObject* monster = Make("monster", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
        // A neighbour marching alongside, touching it: a contact that lasts the whole run.
        GameObject* neighbour = Make("neighbour", "Monster", 0, 0.98f, 0.5f, false, BodyKind::kDynamic);
        // A bullet's trigger the monster stands in.
        Make("zone", "Bullet", 0, 0, 2.0f, true, BodyKind::kKinematic);
        GameObject* muzzle = nullptr;
        if (with_muzzle) {
            muzzle = world.CreateGameObject("muzzle", monster);
            muzzle->SetLayer(Layers::NameToLayer("Lock"));  // meets nothing
            muzzle->transform()->SetLocalPosition(Vector3(0, 0, 2));
            auto* c = muzzle->AddComponent<SphereCollider>();
            c->SetRadius(0.2f);
            c->SetIsTrigger(true);
        }
        auto* rb = monster->GetComponent<Rigidbody>();
        auto* nrb = neighbour->GetComponent<Rigidbody>();
        for (Rigidbody* r : {rb, nrb}) {
            r->SetDrag(0);
            r->SetFreezeRotation(true);
            r->SetVelocity(Vector3(1, 0, 0));
        }
        Outcome out;
        for (int step = 1; step <= 25; ++step) {
            float yaw = turn ? 37.0f * static_cast<float>(step) : 0.0f;
            if (turn) monster->transform()->SetRotation(Math::Euler(Vector3(0, yaw, 0)));
            Steps(1);
            if (muzzle) {
                Vector3 ahead = monster->transform()->position() + Math::Euler(Vector3(0, yaw, 0)) * Vector3(0, 0, 2);
                std::vector<Collider*> found;
                physics->OverlapCircle(ahead, 0.05f, LayerMask::kEverything, found);
                out.muzzle_found += std::count(found.begin(), found.end(), muzzle->GetComponent<Collider>()) > 0 ? 1 : 0;
            }
        }
        out.position = monster->transform()->position();
        out.velocity = rb->velocity();
        out.neighbour_position = neighbour->transform()->position();
        out.neighbour_velocity = nrb->velocity();
        out.journal = journal;
        return out;
    }
};

void ExpectSame(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}
}  // namespace

TEST_F(TurningTest, TurningABodyKeepsItsVelocityAndContacts) {
    for (bool with_muzzle : {false, true}) {
        SCOPED_TRACE(with_muzzle ? "with a muzzle ahead" : "one centred shape");
        Outcome still = Run(false, with_muzzle);
        journal.clear();
        for (GameObject* r : std::vector<GameObject*>(world.roots())) world.DestroyImmediate(r);
        Outcome turned = Run(true, with_muzzle);
        for (GameObject* r : std::vector<GameObject*>(world.roots())) world.DestroyImmediate(r);
        journal.clear();

        ExpectSame(turned.position, still.position, "monster");
        ExpectSame(turned.velocity, Vector3(1, 0, 0), "monster's velocity");
        ExpectSame(turned.neighbour_position, still.neighbour_position, "neighbour");
        ExpectSame(turned.neighbour_velocity, still.neighbour_velocity, "neighbour's velocity");
        EXPECT_NEAR(turned.position.x, 0.5f, 1e-4f);  // 25 steps at 1 unit per second
        // Each contact was reported once, when it began, and nothing more (the order within the
        // first step follows Box2D's lists, which the second run builds from recycled slots).
        std::sort(turned.journal.begin(), turned.journal.end());
        std::sort(still.journal.begin(), still.journal.end());
        EXPECT_EQ(turned.journal, still.journal);
        EXPECT_EQ(turned.journal.size(), 6u);
        EXPECT_EQ(std::count(turned.journal.begin(), turned.journal.end(), "monster collide neighbour"), 1);
        EXPECT_EQ(std::count(turned.journal.begin(), turned.journal.end(), "zone enter monster"), 1);
        if (with_muzzle) {
            EXPECT_EQ(turned.muzzle_found, 25);
        }
    }
}
