/*
 * Counts each banner or interstitial request and notes whether the banner is wanted before looking
 * for an AdManager, so requests register even without one.
 */
#include "run/RunAdverts.h"

#include "platform/ads/AdManager.h"

void RunAdverts::ShowBanner() {
    ++banner_shows_;
    banner_wanted_ = true;
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void RunAdverts::HideBanner() {
    ++banner_hides_;
    banner_wanted_ = false;
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

void RunAdverts::ShowInsertVideo() {
    ++interstitials_;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInsertVideo();
}
