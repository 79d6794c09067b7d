// A manager the run's work cannot do without: found when it is there, and when it is missing an
// error logged once for each caller and manager however often the work asks.

#include <gtest/gtest.h>

#include "data/Needed.h"
#include "platform/log/Log.h"

namespace {
struct Roster {
    static inline Roster* instance = nullptr;
    static Roster* Instance() { return instance; }
};

int Lines(const std::string& line) {
    int n = 0;
    for (const auto& l : Log::Captured()) n += l == line;
    return n;
}
}  // namespace

TEST(NeededTest, AMissingManagerIsOneErrorPerCallerAndAPresentOneIsReturnedQuietly) {
    Needed::Forget();
    Log::BeginCapture();
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(Needed::Get<Roster>("WaveClock", "Roster"), nullptr);
        EXPECT_EQ(Needed::Get<Roster>("Lightning", "Roster"), nullptr);
    }
    EXPECT_EQ(Lines("WaveClock: no Roster in the scene"), 1);
    EXPECT_EQ(Lines("Lightning: no Roster in the scene"), 1);

    Roster roster;
    Roster::instance = &roster;
    const size_t before = Log::Captured().size();
    EXPECT_EQ(Needed::Get<Roster>("WaveClock", "Roster"), &roster);
    EXPECT_EQ(Log::Captured().size(), before);

    // A new game reports it again.
    Roster::instance = nullptr;
    Needed::Forget();
    EXPECT_EQ(Needed::Get<Roster>("WaveClock", "Roster"), nullptr);
    EXPECT_EQ(Lines("WaveClock: no Roster in the scene"), 2);
    Log::EndCapture();
}
