#pragma once
// ADListener receives the rewarded-video results the SDK sends (incoming code 7). The adverts front
// installs a MyADListener on the bridge at start.

#include <string>

class ADListener {
public:
    virtual ~ADListener() = default;
    // "1" when the video was watched to its reward, any other text otherwise.
    virtual void RewardVideo(const std::string& code) = 0;
};
