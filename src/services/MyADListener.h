#pragma once
// MyADListener is the game's rewarded-video listener: a "1" pays the pending reward
// (OrvReceive::result), anything else is logged as a failed video and pays nothing. The adverts
// front makes its own at start; the shared Instance() is offered but the game does not use it.

#include <memory>

#include "services/ADListener.h"

class MyADListener : public ADListener {
public:
    static const std::shared_ptr<MyADListener>& Instance();
    void RewardVideo(const std::string& code) override;
};
