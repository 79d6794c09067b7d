#pragma once
// PayListener receives purchase results (incoming code 5). The game sells nothing and never sets
// one; the bridge still reads the message, so a listener set later would hear it.

#include <string>

class PayListener {
public:
    virtual ~PayListener() = default;
    virtual void PayResult(int code, const std::string& productId, const std::string& orderId) = 0;
};
