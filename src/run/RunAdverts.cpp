#include "run/RunAdverts.h"

#include "platform/log/Log.h"

void RunAdverts::ShowBanner() {
    ++banner_shows_;
    banner_wanted_ = true;
    Log::Debug("advert: banner wanted");
}

void RunAdverts::HideBanner() {
    ++banner_hides_;
    banner_wanted_ = false;
    Log::Debug("advert: banner hidden");
}

void RunAdverts::ShowInsertVideo() {
    ++interstitials_;
    Log::Debug("advert: interstitial wanted");
}
