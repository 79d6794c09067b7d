#pragma once
// BotHub is what the autopilot does in the hub between two runs of a campaign, as a player who keeps
// at it would: it takes the coins of completed achievements, draws the lottery while draws are left,
// combines fragments it has enough of, wears the best item of each body part, sells what it will
// never wear, and learns and equips the talents it can pay for. One step (one tap) per call, so the
// autopilot keeps its finger's pace; Done once nothing is left to do on this visit.

class AutoPilot;

class BotHub {
public:
    // One tap of the visit's work; the autopilot calls it while Done is false.
    void Step(AutoPilot& pilot);
    bool Done() const { return done_; }
    // A run was begun: the next visit starts from the top.
    void Reset() { done_ = false; }

private:
    bool done_ = false;
};
