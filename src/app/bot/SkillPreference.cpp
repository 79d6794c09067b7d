#include "app/bot/SkillPreference.h"

#include <cstddef>

namespace {
// Skill id (or the first id of a chain of ranks, whose later ranks score one less per rank so that a
// chain is followed once begun but not above better skills) → score.
struct Rank {
    int id;
    int score;
    int chain_length;  // ranks sharing the score, ids id, id + 1, ...
};

constexpr Rank kRanking[] = {
    {33001, 100, 1},  // one more bullet per shot, stacks
    {30001, 98, 1},   // spread: one more bullet
    {30021, 97, 1},   // rapid fire: one more bullet
    {30023, 96, 1},   // multi-shot
    {30011, 95, 1},   // heavy hit: attack and one more bullet
    {30003, 92, 1},   // reinforced rounds
    {30013, 90, 1},   // heavy warhead
    {22011, 88, 6},   // sharpness I-VI: flat attack
    {30022, 86, 1},   // bigger magazine
    {21011, 85, 6},   // life steal I-VI: hearts back while shooting
    {30014, 84, 1},   // pierce
    {30002, 83, 1},   // armour-piercing rounds
    {24011, 80, 6},   // fire balls I-VI
    {28013, 79, 1},
    {25011, 78, 6},   // chain lightning I-VI
    {20011, 76, 5},   // criticals I-V
    {11112, 74, 1},   // rage when wounded
    {11014, 72, 1},   // more experience
    {32001, 70, 1},   // giant magazine
    {30024, 68, 1},
    {11111, 66, 1},
    {11113, 64, 1},
    {11123, 62, 1},
    {11124, 20, 1},   // trades bullet attack for lightning
    {33005, 60, 1},   // the stackables, once the pool is spent
    {33002, 59, 1},
    {33004, 58, 1},
    {33003, 57, 1},
    {23011, 40, 6},   // knock-back I-VI: keeps them off, kills nothing
    {11011, 30, 1},   // re-draws
    {31004, 0, 1},    // berserk: a heart less
};
}  // namespace

int SkillPreference::Score(int skill_id) {
    for (const Rank& r : kRanking)
        if (skill_id >= r.id && skill_id < r.id + r.chain_length) return r.score - (skill_id - r.id);
    return 1;
}

int SkillPreference::Pick(const std::vector<int>& offer) {
    int best = -1, best_score = -1;
    for (size_t i = 0; i < offer.size(); ++i) {
        const int s = Score(offer[i]);
        if (s > best_score) {
            best_score = s;
            best = static_cast<int>(i);
        }
    }
    return best;
}
