#pragma once
// UISound is how the screens ask for their click sound without knowing the sound manager:
// PanelBase::PlaySound() calls UISound::PlayUISound(), which runs the player installed with SetPlayer
// (SoundManager installs its PlayUISound when it starts and removes it when it goes). With no player
// installed a click is silent; the count of clicks asked for is kept, which the screen tests read.

#include <functional>

class UISound {
public:
    static void SetPlayer(std::function<void()> player) { player_ = std::move(player); }
    static void PlayUISound() {
        ++requests_;
        if (player_) player_();
    }
    static long requests() { return requests_; }

private:
    static inline std::function<void()> player_;
    static inline long requests_ = 0;
};
