#pragma once
// Talent is what one equipped talent gives the hero in a run: the talent id (also the hero property
// it drives) and up to three values from the talent's current level. TalentManager builds them when a
// run begins; the hero applies (id, value_01, value_02).

struct Talent {
    int id = 0;
    float value_01 = 0;
    float value_02 = 0;
    float value_03 = 0;
};
