/*
 * A successful answer from OrvReceive::Dowork triggers the next request, so the chain runs
 * start-up, login, big native advert; a failure logs a line and sends nothing, which ends it
 * there.
 */
#include "services/MyLoginListener.h"

#include "platform/log/Log.h"
#include "services/OrvReceive.h"

void MyLoginListener::InitSDKSuccessful() {
    Log::Debug("初始化成功");
    OrvReceive::Login();
}

void MyLoginListener::InitSDKFail() { Log::Debug("初始化失败"); }

void MyLoginListener::LoginSuccess() {
    Log::Debug("登录成功");
    OrvReceive::showBigNative();
}

void MyLoginListener::LoginFail() { Log::Debug("登录失败"); }

void MyLoginListener::onSwitchAccount() {
    Log::Debug("切换账户");
    OrvReceive::switchAccount();
}

void MyLoginListener::onLogout() {
    Log::Debug("登出账户");
    OrvReceive::onLogout();
}
