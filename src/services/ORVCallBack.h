#pragma once
// ORVCallBack is the SDK's general callback shape. Nothing in the game derives from it or calls it;
// it is kept so an SDK feature that needs one has it.

#include <string>

class ORVCallBack {
public:
    virtual ~ORVCallBack() = default;
    virtual void onCallBack(int /*type*/, const std::string& /*msg*/) {}
};
