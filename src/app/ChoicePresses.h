#pragma once
// ChoicePresses completes the choice that holds the run by pressing the shown choice screen's own
// buttons, as a player would: a level-up's entry `index` and then its select button; a box's select
// button (index 0) or dress button (index 1). The automation command "choose" and the tests use it.

#include <string>

class ChoicePresses {
public:
    // "" on success, else why nothing was pressed.
    static std::string Choose(int index);
};
