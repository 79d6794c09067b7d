#pragma once
// DebugListing writes the lines of the developer read-out (DebugPanel): the equipped talents, the
// worn equipment, the skills gained in the run, the hero's values and the first monsters alive, in
// the interface's colour tags, one line per entry ending in a line feed (the hero's values are one
// text without one). Numbers are written in their shortest form (2, 0.5, 15).

#include <string>

#include "data/EquitData.h"
#include "data/MonsterData.h"
#include "data/SkillData.h"
#include "data/TalentData.h"
#include "progress/Skill.h"
#include "progress/Talent.h"

class DebugListing {
public:
    // The equipped talents as a run gets them, the worn items, the gained skills.
    static std::string Talents();
    static std::string Equipment();
    static std::string Skills();
    // The current hero's values; "" while there is no hero.
    static std::string Hero();
    // One line for each of the first kMonstersListed live monsters, in the order they came.
    static std::string Monsters();
    static constexpr size_t kMonstersListed = 10;

    // A talent's line, with what it does in a run at these values; "" when its description has more
    // than two pieces.
    static std::string TalentLine(const TalentData& row, const Talent& talent);
    static std::string TalentEffect(const Talent& talent);
    // A worn item's line by its part: the weapon's figures, the armour's life, or its description;
    // "" for a part outside 1 to 7.
    static std::string EquitLine(const EquitData& item);
    static std::string SkillLine(const SkillData& row, const Skill* values);
    static std::string MonsterLine(const MonsterData& row);

    static std::string Number(float value);
};
