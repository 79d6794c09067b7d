#pragma once
// UiMotion holds the screens' short opening motions (0.15 to 0.3 s, easing out): a card that pops
// in from a little smaller, a layer that fades in. They run in real time, because most run screens
// open over a paused game, and they never hold input: the widget is usable from its first frame.
// Without a tween system (tests of game logic) the widget is simply put at its end state.

#include "platform/scene/Math.h"

class GameObject;
class Graphic;

class UiMotion {
public:
    static constexpr float kPopSeconds = 0.2f;

    // Scales `g` from `from` up to 1 over `seconds`.
    static void PopIn(GameObject* g, float from = 0.88f, float seconds = kPopSeconds);
    // Fades a graphic's alpha from 0 to `alpha` over `seconds`.
    static void FadeIn(Graphic* graphic, float alpha, float seconds = kPopSeconds);
};
