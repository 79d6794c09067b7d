#pragma once
// GiftListener receives redeem-code results (incoming code 6). The game never sets one.

#include <string>

class GiftListener {
public:
    virtual ~GiftListener() = default;
    virtual void onRedeemResult(int propNumber, const std::string& propType, const std::string& msg) = 0;
};
