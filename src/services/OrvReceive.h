#pragma once
// OrvReceive is the message bridge to the publisher's SDK on the Android side (adverts and the
// account login). Each request becomes a numbered message to the Android activity (SendAndroid
// codes, with a text payload), a few yes/no questions go to the activity directly, and the SDK's
// answers come back as JSON texts {"type": code, "msg": text} (FromAndroid codes), which Dowork
// hands to the listeners: MyADListener for rewarded videos, MyLoginListener for start-up and login.
//
// One live instance, a behaviour on the scene object "OrvReceive" (the name the Android side sends
// to; BridgeDelivery brings its messages there on the game thread). GetInstance() finds it, or makes
// a bare one. Game code does not call it directly: AdManager is the adverts front. The transport
// underneath is BridgeTransport (the desktop stand-in off Android).
//
// An incoming text that is not a JSON object, has no `type`, a `type` that is not a decimal integer
// (a number or a string holding one), a `msg` that is not text, or a code the game does not know is
// dropped with a log line; the next message is read as usual. Texts from the SDK go to the log with
// their control characters escaped, and the account a login reports is logged masked but for its
// last four characters (it may be a credential).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/BridgeReceiver.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/ADListener.h"
#include "services/GiftListener.h"
#include "services/LoginListener.h"
#include "services/PayListener.h"

class OrvReceive : public Behaviour, public BridgeReceiver {
public:
    // Messages to the Android side (9 and 10 are not used).
    struct SendAndroid {
        static constexpr int InitSDK = 0, Login = 1, Pay = 2, ShowInterVideo = 3, BannerAD = 4,
                             ShowRewardedVideo = 5, Gift = 6, payOK = 7, Exit = 8, ShowSplash = 11,
                             queryGameData = 12, OpenMoment = 13, HideBanner = 14, getBigNativeFlag = 15,
                             hideBigNative = 16, checkBigNative = 17, OpenMoreGame = 18, showBigNative = 19,
                             UmCustomEvent = 20, UmCustomEvents = 21, switchAccount = 22, onLogout = 23,
                             UmRegisterEvent = 24, setGameArchive = 25, getGameArchive = 26;
    };
    // Messages from the Android side.
    struct FromAndroid {
        static constexpr int InitSDKSuccessful = 0, InitSDKFail = 1, LoginSuccess = 2, LoginFail = 3, Exit = 4,
                             PayResult = 5, onRedeemResult = 6, onResult = 7, onResourceResult = 8,
                             logoutResult = 9, onSwitchAccount = 10, getGameArchive = 11;
    };
    // A rewarded video's success action.
    using ADResult = std::function<void()>;

    // The live bridge: the one set, else the behaviour on the object "OrvReceive", else a new bare
    // bridge object. Null only when there is no World to put one in.
    static OrvReceive* GetInstance();

    // To the activity: ReciveMessageFromKivra(Type, msg).
    static void SendMessageToAndroid(int Type, const std::string& msg);
    // The activity's direct questions.
    static bool getVideoFlag();
    static bool getIntersFlag();
    static bool getBigNativeFlag();
    static bool isSupportExit();

    // Requests; each sends its code with the payload shown.
    static void InitSDK();                                  // 0 ""
    static void Login();                                    // 1 ""
    static void Pay(int Price, const std::string& ProductId, const std::string& ProductName,
                    const std::string& ProductDesc);        // 2 {"Price":..,"ProductId":..,"ProductName":..,"ProductDesc":..}
    static void ShowInters();                               // 3 "", only when an interstitial is ready
    static void ShowBanner(const std::string& msg);         // 4 msg
    // 5 "", only when a video is ready: the pending actions give way to `Result` alone. Whether it was sent.
    static bool ShowReward(ADResult Result);
    static void Gift(const std::string& msg);               // 6 msg
    static void setPropDeliveredComplete(const std::string& orderId);  // 7 orderId
    static void Exit();                                     // 8 ""
    static void ShowSplash();                               // 11 ""
    static void getDownloadUrl(const std::string& Version); // 12 Version
    static void Openforum();                                // 13 ""
    static void HideBanner();                               // 14 ""
    static void hideBigNative();                            // 16 ""
    static void checkBigNative();                           // 17 ""
    static void OpenMoreGame();                             // 18 ""
    static void showBigNative();                            // 19 ""
    static void UmCustomEvent(const std::string& Event);    // 20 Event
    static void UmCustomEvents(const std::string& Event);   // 21 Event
    static void switchAccount();                            // 22 ""
    static void onLogout();                                 // 23 ""
    static void UmRegisterEvent(const std::string& Event);  // 24 Event
    static void setGameArchive(const std::string& GameArchiveVersion, const std::string& data);  // 25 version_data
    static void getGameArchive(const std::string& GameArchiveVersion);                            // 26 version

    // A watched video: runs the pending success actions in order, then none is pending.
    static void result();
    // A video that was not watched to its reward: runs the pending no-reward actions once (the
    // success action stays pending until the next request replaces it).
    static void noResult();

    static void initADListener(std::shared_ptr<ADListener> listener);
    static void initLoginListener(std::shared_ptr<LoginListener> listener);
    static void initPayListener(std::shared_ptr<PayListener> listener);
    static void initGiftListener(std::shared_ptr<GiftListener> listener);

    // From the activity, on the game thread.
    void recieveMessageFromAndroid(const std::string& data) override;
    void Dowork(int Type, const std::string& msg);

    std::shared_ptr<ADListener> adListener;
    std::shared_ptr<LoginListener> loginListener;
    std::shared_ptr<PayListener> payListener;
    std::shared_ptr<GiftListener> giftListener;
    // The latest rewarded-video request's success actions, and what its requester runs without a reward.
    std::vector<ADResult> adResult;
    std::vector<ADResult> adNoResult;

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureLoginListener();
    static inline Ref<OrvReceive> instance;
};
