#pragma once
// ChoiceRequests is where the interface answers the run's two choices, told through the event hub:
// a level-up's choice opens the skill choice (UpgradePanel, which draws its offer as it opens); a
// box waiting in BoxQueue is shown on the box choice with the drop's draws (OpenBoxPanel: opened
// by name, InitAwake, then OpenBox) when no other box is shown, else it waits its turn behind the
// one shown, and the box screen, once taken, asks for the next. It listens from start-up on; the
// automation and the tests read which choice holds the run and what it offers.

#include <string>
#include <vector>

class ChoiceRequests {
public:
    // The level-up choice; the run is already paused by the levelling.
    static void OpenUpgrade();
    // A box came to wait: shown now when the box screen shows none and none waits before it.
    static void ShowOpenedBox();
    // The box screen was taken: the next waiting box, if the run goes on.
    static void ShowNextBox();

    // The choice screen that holds the run ("UpgradePanel", "OpenBoxPanel"), or "" when none.
    static std::string WaitingFor();
    static bool Waiting() { return !WaitingFor().empty(); }
    // The ids the shown choice lists: offered skills, or the box's entries, in the screen's order.
    static std::vector<int> Offer();
};
