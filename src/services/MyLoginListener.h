#pragma once
// MyLoginListener is the game's login listener: a started SDK is asked to log in, a login shows the
// big native advert, failures are logged. Account switching and logging out are passed on to the
// SDK when the game asks for them.

#include "services/LoginListener.h"

class MyLoginListener : public LoginListener {
public:
    void InitSDKSuccessful() override;
    void InitSDKFail() override;
    void LoginSuccess() override;
    void LoginFail() override;
    void onSwitchAccount();
    void onLogout();
};
