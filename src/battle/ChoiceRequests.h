#pragma once
// ChoiceRequests is where the run asks for its two choice screens: a level-up opens the skill choice
// (UpgradePanel, which draws its offer as it opens), an opened drop box (or a drop in the end phase)
// the box choice with the drop's draws (OpenBoxPanel: opened by name, InitAwake, then OpenBox). The
// box screen shows one box at a time, so a box that comes while another is shown (the end phase's
// drop of two entries, two boxes touched in one step) waits, in order, and is shown as soon as the
// one before has been taken; the run stays paused meanwhile. When the run ends as an escape, every
// box it dropped and the player has not taken (waiting here, opening, or still on the ground) is
// credited as the select button would take it; after a death or leaving they are dropped.
//
// Choose presses the shown choice screen's own buttons, for the automation command "choose" and
// the tests: a level-up's entry `index` and then its select button; a box's select button (index 0)
// or dress button (index 1).

#include <deque>
#include <string>
#include <vector>

struct BoxRequest {
    std::vector<int> id_list;  // the drop's draws, as the box screen is given them
    int box_type = 0;          // the drop's setting id
};

class ChoiceRequests {
public:
    // The level-up choice; the run is already paused by the levelling.
    static void OpenUpgrade();
    // The box choice with the drop's draws: pauses the run; waits while another box is shown.
    static void OpenBox(const std::vector<int>& id_list, int box_type);
    // The box screen was taken: the next waiting box, if the run goes on.
    static void ShowNextBox();

    static size_t BoxesWaiting() { return waiting_.size(); }
    static const std::deque<BoxRequest>& WaitingBoxes() { return waiting_; }
    // The box the box screen shows (the last one given to it).
    static const BoxRequest& ShownBox() { return shown_; }

    // The choice screen that holds the run ("UpgradePanel", "OpenBoxPanel"), or "" when none.
    static std::string WaitingFor();
    static bool Waiting() { return !WaitingFor().empty(); }
    // The ids the shown choice lists: offered skills, or the box's entries, in the screen's order.
    static std::vector<int> Offer();

    // Presses the shown choice's buttons; "" on success, else why nothing was done.
    static std::string Choose(int index);
    // Forgets the waiting boxes (a new run begins, a run ended).
    static void Clear() { waiting_.clear(); }
    // An escape: takes the contents of every box still waiting and of every box of the run still on
    // the ground (also one in its opening second), then forgets them.
    static void CreditDropped();
    // Takes a box's contents as the box screen's select button does: equipment into the package and
    // the run's gains, skills gained for the run, fragments counted. Last entry first.
    static void Credit(const BoxRequest& box);

private:
    static void Show(const BoxRequest& request);

    static inline std::deque<BoxRequest> waiting_;
    static inline BoxRequest shown_;
};
