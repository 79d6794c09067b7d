#pragma once
// BoxQueue holds the run's drop boxes between their opening and their taking, and what taking one
// gives. A box opened by the hero (BoxAction) or dropped in the end phase (BoxManager) pauses the
// run and waits here; the box screen is told through the event hub and shows one box at a time, so
// a box that comes while another is shown (the end phase's drop of two entries, two boxes touched in
// one step) waits, in order, until the one before has been taken; the run stays paused meanwhile.
// When the run ends as an escape, every box it dropped and the player has not taken (waiting here,
// opening, or still on the ground) is credited as the select button would take it; after a death or
// leaving they are dropped. The run controller clears it at each run's begin and end.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

struct BoxRequest {
    std::vector<int> id_list;  // the drop's draws, as the box screen is given them
    int box_type = 0;          // the drop's setting id
};

class BoxQueue {
public:
    // What a box's ids are, by its setting id: fragments, skills, or else equipment.
    static constexpr int kFragmentBox = 10004;
    static constexpr int kRareFragmentBox = 10006;
    static constexpr int kSkillBox = 10005;
    static bool IsFragmentBox(int box_type) { return box_type == kFragmentBox || box_type == kRareFragmentBox; }

    // A box with the drop's draws: pauses the run, waits its turn and tells the box screen.
    static void Open(const std::vector<int>& id_list, int box_type);

    static size_t BoxesWaiting() { return waiting_.size(); }
    static const std::deque<BoxRequest>& WaitingBoxes() { return waiting_; }
    // The oldest waiting box, taken out to be shown; none when none waits.
    static std::optional<BoxRequest> TakeNext();
    // The box the box screen shows (the last one given to it), as the screen says.
    static const BoxRequest& ShownBox() { return shown_; }
    static void SetShown(const BoxRequest& box) { shown_ = box; }

    // Forgets the waiting boxes (a new run begins, a run ended).
    static void Clear() { waiting_.clear(); }
    // An escape: takes the contents of every box still waiting and of every box of the run still on
    // the ground (also one in its opening second), then forgets them.
    static void CreditDropped();
    // Takes a box's contents as the box screen's select button does: equipment into the package and
    // the run's gains, skills gained for the run, fragments counted. Last entry first.
    static void Credit(const BoxRequest& box);

private:
    static inline std::deque<BoxRequest> waiting_;
    static inline BoxRequest shown_;
};
