#pragma once
// PauseTriggers pauses a run the ways a player of this genre expects besides the pause button: the
// back key (Escape on the desktop, a pad's B or Back) first presses the way back of the screen on
// top (the pause screen's and the combine notice's continue, the result screen's back to the hub),
// else opens the pause screen; a pad's Start pauses too and, pressed on the pause screen, goes back
// to the run; the window losing the focus (another app, the home key,
// a minimised window) opens the pause screen too, so a run never plays on unseen. Only a run that
// is playing pauses: not while a choice screen, an opened box, an advert or the result screen holds
// it (those keep it paused by themselves). While an advert covers the game the key is the advert's.
// It sits on the run screen's object (GamePanel), so it acts only during a run; the hub's back key
// stays the adverts front's exit (AdManager).

#include "platform/scene/Behaviour.h"

class PauseTriggers : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The window's focus changed (the window's listener; tests and automation call it directly).
    void OnFocusChanged(bool focused);
    // Whether a run is playing now, so that a pause may be opened.
    static bool RunPlaying();
    // Opens the pause screen as the pause button does; false when the run is not playing.
    static bool Pause();

private:
    int focus_listener_ = 0;
};
