#pragma once
// BridgeTransport is the line between the game and the Android activity that hosts the publisher's
// SDK (adverts and the account login). Going out: a call with an integer code and a text (the
// activity's ReciveMessageFromKivra(int, String)) and four yes/no questions. Coming in: JSON texts
// from the SDK, which may arrive on any thread; they wait in an inbox until BridgeDelivery hands them
// to the scene object named "OrvReceive" on the game thread, between frames.
//
// The game reaches it only through OrvReceive. An Android build installs its own; everywhere else
// (desktop, tests without a fake) the DesktopSdk stand-in answers as the SDK would.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class BridgeTransport {
public:
    virtual ~BridgeTransport() = default;

    virtual void Send(int type, const std::string& msg) = 0;
    // The activity's direct questions: a rewarded video is ready; an interstitial is ready; a big
    // native advert is ready; the SDK has its own exit dialog.
    virtual bool GetVideoFlag() = 0;
    virtual bool GetIntersFlag() = 0;
    virtual bool GetBigNativeFlag() = 0;
    virtual bool IsSupportExit() = 0;
    // Whether the SDK's own screen (an advert playing) covers the game: the back key is then the SDK's.
    virtual bool CoversGame() const { return false; }

    // No message of the SDK comes near this; a longer one is dropped with a log line when posted.
    static constexpr size_t kMaxMessage = 64 * 1024;

    // Any thread: a message from the SDK.
    void Post(std::string text);
    // Game thread: the oldest waiting message; false when none waits.
    bool Take(std::string& text);
    size_t waiting() const;

    // The installed transport, or the desktop stand-in (made on first use) when none was installed.
    static BridgeTransport& Current();
    // Replaces the transport (null: back to a fresh desktop stand-in on next use).
    static void Install(std::unique_ptr<BridgeTransport> transport);

private:
    mutable std::mutex mutex_;
    std::deque<std::string> inbox_;
};
