#pragma once
// SkillPreference is the autopilot's taste in skills at a level-up: a simple ranking, the way a
// player who has read the skill texts ranks them. More bullets per shot first, then attack, fire
// rate and the magazine, then healing, criticals and the summons, the rest after; it never takes the
// skill that costs a heart unless nothing else is offered. Pick returns the position of the best
// entry of an offer (the first of equals), -1 for an empty offer.

#include <vector>

class SkillPreference {
public:
    // Higher is better; skills the ranking does not name score 1.
    static int Score(int skill_id);
    static int Pick(const std::vector<int>& offer);
};
