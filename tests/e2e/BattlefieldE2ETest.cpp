// The battlefield of the real game through the automation protocol: the opening wave comes in close
// to the hero, the shots kill it with sparks and bursts (the game makes its particle system), and
// every kill leaves a gem: those on the ground and those the hero took add up to the kills.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/json/JsonValue.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

TEST(BattlefieldE2E, TheOpeningWaveFallsWithEffectsAndLeavesItsGems) {
    TempDir data;
    GameSession game({"--headless", "--seed", "4", "--data-dir", data.str()});
    auto ok = [&](const std::string& line) {
        auto answer = game.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line;
        return answer ? answer : JsonDocument::Parse("{}");
    };
    ok(R"({"cmd":"tick","seconds":1})");
    ok(R"({"cmd":"begin","stage":52001})");
    auto first = ok(R"({"cmd":"get","what":"monsters"})");
    // Thirty slimes of the opening wave, the first four in the band around the 10 × 10 square.
    ASSERT_EQ(first->Root().Get("count").AsInt(), 30);
    for (int i = 0; i < 4; ++i) {
        const JsonValue m = first->Root().Get("monsters")[i];
        EXPECT_EQ(m.Get("id").AsInt(), 101);
        EXPECT_LE(std::max(std::fabs(m.Get("x").AsFloat()), std::fabs(m.Get("z").AsFloat())), 6.0f);
        EXPECT_GE(std::max(std::fabs(m.Get("x").AsFloat()), std::fabs(m.Get("z").AsFloat())), 5.0f);
    }
    ok(R"({"cmd":"shoot","down":true})");
    int particles_seen = 0;
    for (int i = 0; i < 12; ++i) {
        ok(R"({"cmd":"tick","frames":10})");
        auto run = ok(R"({"cmd":"get","what":"run"})");
        ASSERT_GE(run->Root().Get("particles").AsInt(), 0) << "the game has no particle system";
        particles_seen = std::max(particles_seen, static_cast<int>(run->Root().Get("particles").AsInt()));
    }
    EXPECT_GT(particles_seen, 0);
    auto define = ok(R"({"cmd":"get","what":"define"})");
    const int kills = define->Root().Get("define").Get("kill_monster_count").AsInt();
    EXPECT_GE(kills, 3);
    auto gems = ok(R"({"cmd":"get","what":"gems"})");
    auto run = ok(R"({"cmd":"get","what":"run"})");
    const int lying = static_cast<int>(gems->Root().Get("gems").Size());
    EXPECT_EQ(lying, run->Root().Get("gems").AsInt());
    // Each slime's gem is worth 1.4: what lies about and what the hero took make up the kills (no
    // level is reached with so few).
    constexpr float kSlimeXp = 1.4f;
    ASSERT_EQ(define->Root().Get("define").Get("current_level").AsInt(), 0);
    const float taken = define->Root().Get("define").Get("current_exp").AsFloat();
    EXPECT_EQ(lying + static_cast<int>(std::lround(taken / kSlimeXp)), kills);
    EXPECT_EQ(game.Quit(), 0);
}
