// Damage numbers: the text cut to two decimals in its shortest form, red for a critical and white
// again on a reused object, where a number starts and how it pops, rises and fades, and how few
// objects a stream of hits uses.

#include "battle/BattleFixture.h"
#include "battle/NumberAction.h"
#include "battle/NumberManager.h"
#include "platform/render/WorldText.h"

TEST(NumberTextTest, CutToTwoDecimalsTowardsZeroInTheShortestForm) {
    struct Case {
        float att;
        const char* text;
    };
    const Case cases[] = {
        {12.349f, "12.34"}, {3, "3"}, {0.004f, "0"}, {12.5f, "12.5"}, {100, "100"},
        {1000000, "1000000"}, {0.1f, "0.1"}, {-2.345f, "-2.34"}, {7.999f, "7.99"},
    };
    for (const Case& c : cases) {
        std::array<char, 64> buffer;
        EXPECT_EQ(NumberManager::HurtText(c.att, buffer), c.text) << c.att;
    }
}

namespace {
class NumberTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
        numbers_ = NumberManager::Instance();
        target_ = world_->CreateGameObject("target");
        target_->transform()->SetPosition(Vector3(3, 0, 4));
    }
    int Active() const {
        int n = 0;
        for (GameObject* c : numbers_->gameObject()->children()) n += c->activeSelf();
        return n;
    }
    NumberManager* numbers_ = nullptr;
    GameObject* target_ = nullptr;
};
}  // namespace

TEST_F(NumberTest, ACriticalIsRedAndLargerAndTheNextNumberOnTheSameObjectIsWhiteAgain) {
    GameObject* crit = numbers_->ShowHurtNumber(20, target_, true);
    auto* text = crit->GetComponent<WorldText>();
    EXPECT_EQ(text->text(), "20");
    EXPECT_EQ(text->color(), Color::Red());
    const float big = text->size();
    TickSeconds(1);
    ASSERT_FALSE(crit->activeSelf());
    GameObject* plain = numbers_->ShowHurtNumber(4.5f, target_, false);
    ASSERT_EQ(plain, crit);
    EXPECT_EQ(text->text(), "4.5");
    EXPECT_EQ(text->color(), Color::White());
    EXPECT_LT(text->size(), big);
}

TEST_F(NumberTest, ANumberStartsAboveItsTargetPopsRisesAndGoes) {
    GameObject* n = numbers_->ShowHurtNumber(7, target_, false);
    auto* action = n->GetComponent<NumberAction>();
    EXPECT_EQ(n->transform()->position(), Vector3(3, 5, 4));
    EXPECT_EQ(n->transform()->rotation(), Math::Identity());
    TickSeconds(0.2);
    // Out to twice its size and one unit up in the first 0.2 s...
    EXPECT_NEAR(n->transform()->localScale().x, 2, 0.1f);
    EXPECT_NEAR(n->transform()->position().y, 6, 0.02f);
    TickSeconds(0.2);
    // ...back to its size in the next 0.2 s, then it fades for the template's fade time.
    EXPECT_NEAR(n->transform()->localScale().x, 1, 0.1f);
    EXPECT_TRUE(n->activeSelf());
    TickSeconds(action->fade_time * 0.5f);
    EXPECT_LT(n->GetComponent<WorldText>()->alpha(), 0.7f);
    TickSeconds(action->fade_time * 0.5f + 0.05);
    EXPECT_FALSE(n->activeSelf());
    // A zero hit still shows, and is logged.
    numbers_->ShowHurtNumber(0, target_, false);
    EXPECT_TRUE(Logged("0"));
}

TEST_F(NumberTest, APausedNumberStandsStill) {
    GameObject* n = numbers_->ShowHurtNumber(7, target_, false);
    Tick(3);
    const Vector3 scale = n->transform()->localScale();
    TimeScaleUtil::SetTimeScale(0);
    TickSeconds(2);
    EXPECT_EQ(n->transform()->localScale(), scale);
    EXPECT_TRUE(n->activeSelf());
}

TEST_F(NumberTest, FortyHitsASecondKeepOnlyTheLatestNumbersAliveAndReuseTheirObjects) {
    const float life = 2 * NumberAction::kPopHalf + numbers_->ShowHurtNumber(1, target_)->GetComponent<NumberAction>()->fade_time;
    TickSeconds(2);
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 3 == 0) numbers_->ShowHurtNumber(static_cast<float>(frame), target_, false);  // 20 a second
        if (frame % 3 == 1) numbers_->ShowHurtNumber(static_cast<float>(frame), target_, true);   // and 20 more
        Tick();
        most = std::max(most, Active());
    }
    // At most the hits of the last `life` seconds stay; the rest wait in the pool and are reused.
    EXPECT_LE(most, static_cast<int>(40 * life) + 2);
    EXPECT_LE(static_cast<int>(numbers_->gameObject()->children().size()), static_cast<int>(40 * life) + 3);
}

TEST_F(NumberTest, HitsOnOneTargetInQuickSuccessionShowOneGrowingNumber) {
    ASSERT_GT(numbers_->merge_time, 0) << "the scene asks for merging";
    GameObject* other = world_->CreateGameObject("other");
    struct Hit {
        GameObject* target;
        float att;
        bool critical;
        double after;       // seconds since the previous hit
        int number;         // which of the numbers below it shows on (a new index makes a new one)
        const char* text;   // what that number reads afterwards
    };
    const Hit hits[] = {
        {target_, 4, false, 0, 0, "4"},
        {target_, 3.5f, false, 0.05, 0, "7.5"},   // joins: the sum
        {target_, 20, true, 0.05, 1, "20"},       // a critical shows on its own
        {other, 2, false, 0.05, 2, "2"},          // another monster, another number
        {target_, 1, false, 0.05, 0, "8.5"},      // still within the first number's moment
        {target_, 6, true, 0.05, 1, "26"},
        {target_, 1, false, 0.2, 3, "1"},         // the first number showed 0.4 s ago: a fresh one
    };
    std::vector<GameObject*> shown;
    for (const Hit& h : hits) {
        TickSeconds(h.after);
        GameObject* n = numbers_->ShowHurtNumber(h.att, h.target, h.critical);
        ASSERT_TRUE(n);
        if (h.number == static_cast<int>(shown.size())) {
            for (GameObject* earlier : shown) EXPECT_NE(n, earlier) << h.text;
            shown.push_back(n);
        } else {
            EXPECT_EQ(n, shown[h.number]) << h.text;
        }
        EXPECT_EQ(n->GetComponent<WorldText>()->text(), h.text);
        EXPECT_EQ(n->GetComponent<WorldText>()->color(), h.critical ? Color::Red() : Color::White()) << h.text;
    }

    // Merging off: every hit its own number.
    numbers_->merge_time = 0;
    TickSeconds(2);
    GameObject* a = numbers_->ShowHurtNumber(1, target_, false);
    GameObject* b = numbers_->ShowHurtNumber(1, target_, false);
    EXPECT_NE(a, b);
}
