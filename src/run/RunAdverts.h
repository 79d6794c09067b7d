#pragma once
// RunAdverts is where a run asks for its adverts: the banner kept alive while a run plays, hidden when
// it ends, and the interstitial after the hero's death. Each request goes to the adverts front
// (AdManager) and is counted, so tests can see that a run asked for it.

class RunAdverts {
public:
    static void ShowBanner();
    static void HideBanner();
    static void ShowInsertVideo();

    // Requests since start-up, and whether the banner is wanted now.
    static int bannerShows() { return banner_shows_; }
    static int bannerHides() { return banner_hides_; }
    static int interstitials() { return interstitials_; }
    static bool bannerWanted() { return banner_wanted_; }

private:
    static inline int banner_shows_ = 0;
    static inline int banner_hides_ = 0;
    static inline int interstitials_ = 0;
    static inline bool banner_wanted_ = false;
};
