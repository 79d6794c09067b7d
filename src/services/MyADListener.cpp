/*
 * Sorts a rewarded-video answer: exactly "1" runs the bridge's pending rewards, while any other
 * text, even an empty one, runs its no-reward actions.
 */
#include "services/MyADListener.h"

#include "platform/log/Log.h"
#include "services/OrvReceive.h"

const std::shared_ptr<MyADListener>& MyADListener::Instance() {
    static const std::shared_ptr<MyADListener> shared = std::make_shared<MyADListener>();
    return shared;
}

void MyADListener::RewardVideo(const std::string& code) {
    if (code == "1") {
        OrvReceive::result();
    } else {
        Log::Debug("激励视频播放失败");
        OrvReceive::noResult();
    }
}
