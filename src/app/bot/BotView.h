#pragma once
// BotView is what the autopilot sees of a run at one moment, as a player sees it on the screen: where
// the hero, the monsters, the gems lying on the ground and the boxes are, how big each monster is and
// whether it looks like an elite or a boss (their rims and crowns) or stands frozen, and what the
// in-run display reads (hearts, clock, magazine). Only what the camera shows is seen: a monster off
// the screen is unknown until it walks in. Nothing here is a number of the rules that a
// player cannot see (hit points of monsters, drop texts, timers). The autopilot looks once per
// decision; BotSteering decides from it, so tests can hand it a made-up view.

#include <vector>

#include "platform/scene/Math.h"

struct BotView {
    struct Monster {
        Vector2 position{0, 0};  // on the ground: (x, z)
        float radius = 0.5f;     // how big it looks
        bool marked = false;     // an elite's rim or a boss's crown
        bool frozen = false;
    };

    bool has_hero = false;
    Vector2 hero{0, 0};
    bool invincible = false;  // the hero blinks for a while after a hit
    int hearts = 0;       // full hearts on the display (a half counts as none)
    int heart_slots = 0;  // hearts drawn, full or not
    int clock = 0;        // seconds the display's clock shows
    int bullets = 0, capacity = 0;
    std::vector<Monster> monsters;
    std::vector<Vector2> gems;   // lying still (not already flying to the hero)
    std::vector<Vector2> boxes;  // closed boxes on the ground

    // Where a marked monster was last seen, while it is out of sight (the autopilot's memory).
    bool remembers_boss = false;
    Vector2 boss_seen_at{0, 0};

    // Fills `view` from the current scene (the lists keep their storage between looks).
    static void Look(BotView& view);
    // "03:25" as the display writes it: 205; -1 for anything else.
    static int ParseClock(const char* text);
};
