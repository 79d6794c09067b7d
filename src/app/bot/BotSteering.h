#pragma once
// BotSteering is the autopilot's judgement on the battlefield: from what it sees (BotView) it picks
// where to hold the joystick and whether to keep the shoot button down. It weighs a ring of
// directions, each walked for a second at the pace the hero keeps while shooting or while running
// with the button let go, against the monsters closing in on that path (every monster is assumed to
// come straight at the hero as fast as the quick ones do); it is drawn to the nearest box on the
// ground, then to gems, and in the run's last phase to the marked monsters (the boss), which it
// keeps in front of it at shooting distance. It lets the button go only to get away when shooting
// pace would let the crowd catch it, and grows impatient doing so: after a few seconds of running it
// shoots anyway. A direction of (0, 0) means "let go of the joystick".
// The autopilot asks it once per decision; the choice depends on the view, the last choice and
// the small noise the caller passes (drawn from the autopilot's own random stream).

#include "app/bot/BotView.h"

class BotSteering {
public:
    struct Decision {
        Vector2 move{0, 0};  // joystick axis: x right (+x), y up the screen (+z); length 1 or 0
        bool shoot = true;
    };

    // What the bot knows about how things move, learnt by watching (units per second).
    struct Tuning {
        float walk_speed = 6.0f;
        float shoot_walk_speed = 3.5f;
        float monster_speed = 4.0f;
        float hero_radius = 0.5f;
        float safe_gap = 2.2f;      // room it wants between itself and any monster
        float look_range = 14.0f;   // monsters farther than this do not shape the path
        float gem_range = 18.0f;    // gems farther than this are not worth the walk
        float boss_distance = 6.5f; // where it holds a marked monster in the end phase
    };

    BotSteering() = default;
    explicit BotSteering(Tuning tuning) : tuning_(tuning) {}

    // `end_phase`: the clock has passed four minutes (no more waves; the boss carries the way out).
    // `noise` in [0, 1) varies the choice a little between equally good ways.
    Decision Decide(const BotView& view, bool end_phase, float noise);

    const Tuning& tuning() const { return tuning_; }

private:
    // How bad it is to walk `dir` at `speed` for the next second; lower is better.
    // `shoot`: the button stays down, so the nearest monster is being shot.
    float Danger(const BotView& view, Vector2 dir, float speed, bool shoot, bool end_phase) const;
    // How much walking `dir` at `speed` gains towards what it wants; higher is better.
    float Gain(const BotView& view, Vector2 dir, float speed, bool end_phase) const;

    Tuning tuning_;
    Decision last_;
    float unarmed_seconds_ = 0;  // since the button was let go (the autopilot decides ten times a second)
};
