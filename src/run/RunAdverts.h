#pragma once
// RunAdverts is where a run asks for its adverts: the banner kept alive while a run plays, hidden when
// it ends, and the interstitial after the hero's death. The advert bridge answers these requests;
// until it is part of the game, the requests are only written to the debug log and counted, so tests
// and the automation protocol can see that a run asked for them.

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
