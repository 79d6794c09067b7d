#pragma once
// RunDigest is a fingerprint of the game's state at the end of a frame, in five parts: the hero
// (place, facing, hit points, magazine, what it is doing), the monsters (each one's kind, number,
// place, hit points and ailments, in roster order), the run (every run-state field, the time scale,
// the wave clock, the gems and boxes on the ground, the boxes waiting), the screens that show, and
// the save record. A recording keeps one every second of the session and one at its end; the replay
// takes its own at the same frames and compares. Beside the fingerprints it keeps a glance of the
// same state in a person's terms, so that a difference can be told in words.

#include <string>

class RunDigest {
public:
    std::string hero, monsters, run, screens, save;

    struct Glance {
        bool has_hero = false;
        float x = 0, z = 0, hp = 0;
        int monsters = 0, kills = 0, level = 0, seconds = 0;
        std::string panels;  // the registered panels that show, comma-separated
    };
    Glance at;

    // The state of the current game now.
    static RunDigest Take();

    bool operator==(const RunDigest& other) const {
        return hero == other.hero && monsters == other.monsters && run == other.run && screens == other.screens &&
               save == other.save;
    }
    // The parts that differ from `other`, in words ("the hero and the monsters differ"); "" when none.
    std::string Differences(const RunDigest& other) const;
    // "the hero at (1.25, -3.50) with 5 hit points, 12 monsters, 3 kills, level 2, 14 s into the
    // wave schedule; screens: PlayingPanel".
    std::string GlanceText() const;
};
