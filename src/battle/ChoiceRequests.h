#pragma once
// ChoiceRequests is where the run asks for its two choice screens and waits for them: a level-up
// asks for the skill choice ("UpgradePanel"), an opened drop box (or a drop in the end phase) for
// the box choice ("OpenBoxPanel"). Each request opens its panel by name through the panel manager
// and is kept, oldest first, until it is completed; the run stays paused meanwhile. The offer is
// drawn when the request is made, as the screens draw theirs when they open.
//
// Until those screens exist, Choose completes the oldest request the way their buttons will, through
// the real skill, equipment and fragment managers: a level-up grants the chosen skill and raises
// UpgradeOverAction; a box takes everything (index 0, the select button) or takes everything and
// wears the equipment (index 1, the dress button, which ends the run as an escape in the end phase).
// The automation command "choose" and the number keys of a desktop run call it.

#include <deque>
#include <string>
#include <vector>

#include "data/Define.h"

struct ChoiceRequest {
    Define::PanelName panel = Define::PanelName::UpgradePanel;
    // The offered skill ids (level-up) or the listed item ids (box), in the order shown.
    std::vector<int> id_list;
    int box_type = 0;  // the drop's setting id; 0 for a level-up
    long serial = 0;   // counts the requests of the process, so each can be told apart
};

class ChoiceRequests {
public:
    // Box kinds: fragment boxes and the skill box; every other setting holds equipment.
    static constexpr int kFragmentBox = 10004;
    static constexpr int kRareFragmentBox = 10006;
    static constexpr int kSkillBox = 10005;

    // The level-up choice: up to four skills offered; the run is already paused by the levelling.
    static void OpenUpgrade();
    // The box choice with the drop's draws: pauses the run.
    static void OpenBox(const std::vector<int>& id_list, int box_type);

    static const std::deque<ChoiceRequest>& Pending() { return pending_; }
    static bool Waiting() { return !pending_.empty(); }
    // The panel the run waits for ("UpgradePanel", "OpenBoxPanel"), or "" when none.
    static std::string WaitingFor();

    // Completes the oldest request; "" on success, else why nothing was done.
    static std::string Choose(int index);
    // Forgets every request (a new run begins).
    static void Clear() { pending_.clear(); }

private:
    static std::string CompleteUpgrade(const ChoiceRequest& request, int index);
    static std::string CompleteBox(const ChoiceRequest& request, int index);
    static void ResumeIfDone();

    static void Add(ChoiceRequest request);

    static inline std::deque<ChoiceRequest> pending_;
    static inline long serial_ = 0;
};
