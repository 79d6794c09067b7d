// The settings file: what it reads when it is missing, damaged or out of range, and that changing
// one option keeps the others as the file holds them.

#include <gtest/gtest.h>

#include "data/PlayerOptions.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "support/TempDir.h"

// Parse turns text into options and puts a usable value wherever the text gives none, so it has no
// error to return. Load and Change work on the file in the data folder, which a test must set
// first.
TEST(PlayerOptionsTest, WhatTheFileSaysIsReadAndWhatItCannotSayGivesTheDefaults) {
    struct Case {
        const char* text;
        int music, sound, text_size;
        bool fullscreen;
    };
    // Each option is judged by itself. A volume out of range goes to the nearer end, so -5 gives 0
    // and 250 gives 100; a text size of 120 becomes 115. A wrong type gives that option's default
    // only, but text that is no complete object gives all defaults: the 3 in the unclosed case is
    // not used.
    const Case cases[] = {
        {R"({"music_volume":30,"sound_volume":0,"text_size":130,"fullscreen":true})", 30, 0, 130, true},
        {R"({"music_volume":-5,"sound_volume":250,"text_size":120})", 0, 100, 115, false},
        {R"({"music_volume":"loud","text_size":90,"fullscreen":1})", 100, 100, 100, false},
        {R"({"sound_volume":55,"unknown":{"a":1}})", 100, 55, 100, false},
        {"[1,2]", 100, 100, 100, false},
        {"{\"music_volume\":3", 100, 100, 100, false},
        {"", 100, 100, 100, false},
    };
    Log::BeginCapture();
    for (const Case& c : cases) {
        const PlayerOptions o = PlayerOptions::Parse(c.text);
        EXPECT_EQ(o.music_volume, c.music) << c.text;
        EXPECT_EQ(o.sound_volume, c.sound) << c.text;
        EXPECT_EQ(o.text_size, c.text_size) << c.text;
        EXPECT_EQ(o.fullscreen, c.fullscreen) << c.text;
    }
    Log::EndCapture();
    PlayerOptions o;
    o.music_volume = 12;
    o.text_size = 115;
    EXPECT_EQ(PlayerOptions::Parse(o.ToJson()), o);
}

TEST(PlayerOptionsTest, ChangingOneOptionKeepsTheOthersAndAMissingFolderIsMade) {
    TempDir dir;
    Storage::SetDataFolder((dir.path() / "new" / "folder").string());
    EXPECT_EQ(PlayerOptions::Load(), PlayerOptions{});
    PlayerOptions::Change([](PlayerOptions& o) { o.fullscreen = true; });
    // The second change must start from what the first one wrote, or fullscreen would be lost.
    PlayerOptions::Change([](PlayerOptions& o) { o.sound_volume = 20; });
    const PlayerOptions now = PlayerOptions::Load();
    EXPECT_TRUE(now.fullscreen);
    EXPECT_EQ(now.sound_volume, 20);
    EXPECT_EQ(now.music_volume, 100);
    EXPECT_TRUE(Storage::FileExists(PlayerOptions::Path()));
}
