#pragma once
// ChoiceKeys lets a desktop run go on past a level-up or an opened box while the choice screens are
// not built yet: when the run waits for a choice whose panel the panel manager does not know, the
// number keys complete it (1 to 4 pick an offered skill; 1 takes a box, 2 takes it and wears the
// equipment) and a one-line notice says so. Once a screen of that name is registered it does nothing.

#include "platform/scene/Behaviour.h"

class ChoiceKeys : public Behaviour {
public:
    void Update() override;

private:
    long hinted_ = 0;  // the request last hinted at, so each gets one notice
};
