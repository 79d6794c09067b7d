#pragma once
// LoginListener receives the SDK's start-up and login results (incoming codes 0 to 3, 9 and 10).
// The bridge makes a MyLoginListener on the first such message when none is set.

class LoginListener {
public:
    virtual ~LoginListener() = default;
    virtual void InitSDKSuccessful() = 0;
    virtual void InitSDKFail() = 0;
    virtual void LoginSuccess() = 0;
    virtual void LoginFail() = 0;
};
