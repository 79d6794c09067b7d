#pragma once
// SimulatedRun plays one run of the real game headless, as fast as the machine allows, with the
// autopilot at the controls: a World of its own with the physics, the interface (laid out and
// answering taps, drawing nothing) and the stand-in SDK without adverts, the main scene, and an
// AutoPilot that passes the login, begins the stage and plays until the result screen. Nothing is
// drawn and no particle is simulated. Before the run the process-wide run state is put back as it
// was at start-up and the random source is seeded, so a run plays the same whatever ran before it
// in the same process. The save lives in `data_folder`.

#include <cstdint>
#include <string>

#include "app/sim/RunRecord.h"
#include "platform/clock/Clock.h"

class SimulatedRun {
public:
    struct Setup {
        int run = 1;
        uint64_t seed = 0;
        int stage = 0;  // 0: the stage the chapter screen begins (a campaign)
        bool manage_hub = false;
        std::string data_folder;
        LocalDateTime clock;  // the date the game reads (the daily lottery)
    };

    // Game time after which a run that has not ended is cut short as a timeout.
    static constexpr double kLimitSeconds = 20 * 60;

    static RunRecord Play(const Setup& setup);
    // The run state as it was when the process started (taken on the first call).
    static void RestoreRunState();
};
