#pragma once
// BridgeReceiver is what a scene object offers to take the SDK's incoming messages: the bridge
// behaviour (OrvReceive) implements it. BridgeDelivery looks for it on the object named
// "OrvReceive", the name the Android side addresses.

#include <string>

class BridgeReceiver {
public:
    virtual ~BridgeReceiver() = default;
    virtual void recieveMessageFromAndroid(const std::string& data) = 0;
};
