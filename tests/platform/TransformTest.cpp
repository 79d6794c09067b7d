// World values of a transform read again after a change anywhere up its chain: each case reads the
// leaf first (so it has values kept from then), changes one thing, and compares the leaf with the
// product of the local matrices worked out afresh.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/World.h"

namespace {
// Translation times rotation times scale: a point is scaled first, then turned, then moved.
Matrix4 LocalOf(const Transform* t) {
    Matrix4 m = glm::translate(Matrix4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

// Each parent multiplies from the left, giving root * middle * leaf. Only local values are read,
// so a stale world value kept by a transform cannot leak into the expectation.
Matrix4 Expected(const GameObject* g) {
    Matrix4 m = LocalOf(g->transform());
    for (const GameObject* p = g->parent(); p; p = p->parent()) m = LocalOf(p->transform()) * m;
    return m;
}

// glm stores matrices by column, so the first index is the column and the translation is in a[3].
void ExpectNear(const Matrix4& a, const Matrix4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

struct Chain {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;  // a second root to move things under
};

// Builds root > middle > leaf plus a separate root. The leaf's (1, 0, 0) is doubled and shifted by
// middle to (2, 0, 4); root then turns it 30 degrees about y and moves it, to about (4.73, 2,
// 5.46) in the world.
Chain Make(World& world) {
    Chain c;
    c.root = world.CreateGameObject("root");
    c.middle = world.CreateGameObject("middle", c.root);
    c.leaf = world.CreateGameObject("leaf", c.middle);
    c.other = world.CreateGameObject("other");
    c.root->transform()->SetLocalPosition(Vector3(1, 2, 3));
    c.root->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
    c.middle->transform()->SetLocalPosition(Vector3(0, 0, 4));
    c.middle->transform()->SetLocalScale(Vector3(2, 2, 2));
    c.leaf->transform()->SetLocalPosition(Vector3(1, 0, 0));
    c.other->transform()->SetLocalPosition(Vector3(-5, 0, 0));
    c.other->transform()->SetLocalEulerAngles(Vector3(0, -90, 0));
    return c;
}
}  // namespace

TEST(TransformTest, WorldValuesFollowAChangeAnywhereUpTheChain) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        // Set where the change must also leave the leaf at its old world position.
        bool keeps_leaf_in_world = false;
    };
    const Case cases[] = {
        {"root moved", [](Chain& c) { c.root->transform()->SetLocalPosition(Vector3(7, 0, -2)); }},
        {"root turned", [](Chain& c) { c.root->transform()->Rotate(Vector3(0, 45, 0)); }},
        {"root scaled", [](Chain& c) { c.root->transform()->SetLocalScale(Vector3(3, 1, 3)); }},
        {"middle placed in world", [](Chain& c) { c.middle->transform()->SetPosition(Vector3(10, 0, 10)); }},
        {"middle turned in world", [](Chain& c) { c.middle->transform()->SetRotation(Math::Euler(Vector3(0, 90, 0))); }},
        {"leaf moved", [](Chain& c) { c.leaf->transform()->Translate(Vector3(0, 5, 0)); }},
        {"leaf reparented, world kept", [](Chain& c) { c.leaf->SetParent(c.other, true); }, true},
        {"leaf reparented, local kept", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"middle reparented", [](Chain& c) { c.middle->SetParent(c.other, false); }},
        {"middle made a root", [](Chain& c) { c.middle->SetParent(nullptr, false); }},
    };
    for (const Case& k : cases) {
        World world;
        Chain c = Make(world);
        const Transform* leaf = c.leaf->transform();
        ExpectNear(leaf->localToWorldMatrix(), Expected(c.leaf), std::string(k.what) + " (before)");
        Vector3 world_before = leaf->position();
        k.change(c);
        // Worked out after the change, since reparenting with the world kept may rewrite the
        // leaf's local values. Matching it shows only that world and local values agree, so
        // staying in place needs its own check below.
        Matrix4 want = Expected(c.leaf);
        ExpectNear(leaf->localToWorldMatrix(), want, k.what);
        Vector3 p = leaf->position();
        // Column 3 holds the translation; Vector3 drops its w.
        EXPECT_NEAR(glm::length(p - Vector3(want[3])), 0.0f, 1e-4f) << k.what;
        ExpectNear(leaf->worldToLocalMatrix() * want, Matrix4(1.0f), std::string(k.what) + " (inverse)");
        // With w = 0 the direction ignores translation, and normalizing removes the scale.
        Vector3 f = leaf->forward(), want_f = Math::Normalized(Vector3(want * Vector4(0, 0, 1, 0)));
        EXPECT_NEAR(glm::length(f - want_f), 0.0f, 1e-4f) << k.what;
        Vector3 s = leaf->lossyScale();
        // The length of the first column is how far a unit step along the leaf's x reaches in the
        // world, which is its x scale.
        EXPECT_NEAR(s.x, glm::length(Vector3(want[0])), 1e-4f) << k.what;
        if (k.keeps_leaf_in_world) {
            EXPECT_NEAR(glm::length(p - world_before), 0, 1e-4f) << k.what;
        }
    }
}

TEST(TransformTest, FacingAlongTheGroundTurnsByTheHeading) {
    // Headings all round, the half turn and the quarter turns included, and a tilted forward that
    // goes the general way: each faces its direction and equals the turn about y by its heading.
    for (float heading : {0.0f, 30.0f, 90.0f, 135.0f, 179.9f, 180.0f, 181.0f, 270.0f, 300.0f, 359.0f}) {
        float a = heading * Math::kDeg2Rad;
        // Heading 0 points along +z and 90 along +x. The length of 4 shows that LookRotation
        // accepts a direction that is not normalized.
        Vector3 dir(std::sin(a) * 4, 0, std::cos(a) * 4);
        Quaternion q = Math::LookRotation(dir);
        EXPECT_NEAR(glm::length(q * Vector3(0, 0, 1) - Math::Normalized(dir)), 0, 1e-5f) << heading;
        // q and -q are the same rotation, so the dot product may be 1 or -1 and its absolute value
        // is compared.
        EXPECT_NEAR(std::fabs(glm::dot(q, Math::Euler(Vector3(0, heading, 0)))), 1, 1e-6f) << heading;
        EXPECT_NEAR(glm::length(q), 1, 1e-6f) << heading;
    }
    // A zero vector has no direction to normalize, and the expected answer is no turn at all.
    EXPECT_EQ(Math::LookRotation(Vector3(0)), Math::Identity());
    // The y part takes this direction off the ground plane, so a turn about y alone could not
    // reach it.
    Vector3 tilted(1, 1, 0);
    EXPECT_NEAR(glm::length(Math::LookRotation(tilted) * Vector3(0, 0, 1) - Math::Normalized(tilted)), 0, 1e-5f);
}
