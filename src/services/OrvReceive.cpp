/*
 * Translates between the game's calls and the SDK's numbered messages. Requests pass through Send
 * to the current transport, some of them after asking it whether an advert is ready. Answers enter
 * at recieveMessageFromAndroid, which checks the envelope, and go on to Dowork, which picks a
 * listener by code. The static methods share one instance that holds the listeners and the two
 * pending lists of rewarded-video actions. ShowReward fills the success list before sending, the
 * requester may add a no-reward action afterwards, and result or noResult later empties the list
 * it runs.
 */
#include "services/OrvReceive.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/bridge/BridgeTransport.h"
#include "platform/json/JsonMapper.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Utf8.h"
#include "services/MyLoginListener.h"

REGISTER_COMPONENT(OrvReceive)

namespace {
// The purchase request's payload, written by the mapper in this order, without spaces.
struct PayRequest {
    // Pay fills these fields by position, so their order here has to match its initializer; the
    // three texts share a type, and swapping two would still compile.
    int Price = 0;
    std::string ProductId, ProductName, ProductDesc;
    template <class V>
    void Visit(V& v) {
        v("Price", Price);
        v("ProductId", ProductId);
        v("ProductName", ProductName);
        v("ProductDesc", ProductDesc);
    }
};

// Outside text for the log: control characters escaped so a message stays one line, long texts cut
// when only an excerpt is wanted.
std::string Printable(std::string_view text, size_t limit = std::string::npos) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        // Where char is signed, the bytes of UTF-8 text are negative and would pass the test below
        // 0x20; as unsigned they stay above it and are copied unchanged. A line feed becomes the
        // four characters \x0A.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

// An excerpt of outside text for the log, with its length when it was cut.
std::string Excerpt(std::string_view text, size_t limit = 120) {
    std::string out = Printable(text, limit);
    // A text of 300 bytes comes out as its first 120 bytes, "..." and " (300 bytes)". The limit
    // counts input bytes, so escapes can make the result longer.
    if (text.size() > limit) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// All but the last four characters hidden; a name longer than any account is only measured.
std::string Masked(std::string_view account) {
    if (account.size() > 64) return "****... (" + std::to_string(account.size()) + " bytes)";
    std::u32string cps = Utf8::Decode(account);
    // Works on code points, so a character of several bytes counts as one. "abcdefgh" becomes
    // "****efgh", while a name of four characters or fewer is hidden whole, since showing its last
    // four would reveal it all.
    const size_t shown = cps.size() > 4 ? 4 : 0;
    for (size_t i = 0; i + shown < cps.size(); ++i) cps[i] = U'*';
    return Printable(Utf8::Encode(cps));
}

// A member read as text: a string as it stands, an integer in decimal; nothing for any other kind.
std::optional<std::string> AsText(const JsonValue& v) {
    if (v.IsString()) return v.AsString();
    if (v.IsInt64()) return std::to_string(v.AsInt64());
    return std::nullopt;
}

// A decimal integer in 32 bits, the whole text.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "7x". " 7" and "+7" fail at their first character, and a value beyond 32 bits fails with a
    // range error.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Returns void so that a handler can log and leave in one statement, `return Dropped(...)`.
void Dropped(std::string_view why, std::string_view data) {
    Log::Warning("bridge: message from the SDK dropped, " + std::string(why) + ": " + Excerpt(data));
}

void Send(int type, const std::string& msg) { OrvReceive::SendMessageToAndroid(type, msg); }
}  // namespace

// The lookup has a side effect: with a World but no bridge in it, the call creates one. Code that
// can run without a World has to test the result for null.
OrvReceive* OrvReceive::GetInstance() {
    if (OrvReceive* live = instance.Get()) return live;
    World* world = World::Current();
    if (!world) return nullptr;
    if (GameObject* g = world->Find("OrvReceive"))
        if (auto* bridge = g->GetComponent<OrvReceive>()) {
            instance = bridge;
            return bridge;
        }
    // A bare bridge, named as the Android side addresses it.
    auto* bare = world->CreateGameObject("OrvReceive")->AddComponent<OrvReceive>();
    instance = bare;
    return bare;
}

void OrvReceive::Awake() {
    // The Android side sends to this name; there is one scene, so surviving scene changes is given.
    gameObject()->SetName("OrvReceive");
    // The first bridge keeps the place; a second one waking later does not take it over.
    if (!instance) instance = this;
}

void OrvReceive::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void OrvReceive::SendMessageToAndroid(int Type, const std::string& msg) { BridgeTransport::Current().Send(Type, msg); }

// These four ask the transport anew on each call and keep nothing, so two calls in a row may
// answer differently.
bool OrvReceive::getVideoFlag() { return BridgeTransport::Current().GetVideoFlag(); }
bool OrvReceive::getIntersFlag() { return BridgeTransport::Current().GetIntersFlag(); }
bool OrvReceive::getBigNativeFlag() { return BridgeTransport::Current().GetBigNativeFlag(); }
bool OrvReceive::isSupportExit() { return BridgeTransport::Current().IsSupportExit(); }

void OrvReceive::InitSDK() {
    Log::Debug("InitSDK");
    Send(SendAndroid::InitSDK, "");
}

void OrvReceive::Login() {
    Log::Debug("Login");
    Send(SendAndroid::Login, "");
}

void OrvReceive::Pay(int Price, const std::string& ProductId, const std::string& ProductName,
                     const std::string& ProductDesc) {
    Send(SendAndroid::Pay, JsonMapper::ToJson(PayRequest{Price, ProductId, ProductName, ProductDesc}));
}

void OrvReceive::ShowInters() {
    if (getIntersFlag()) Send(SendAndroid::ShowInterVideo, "");
}

void OrvReceive::ShowBanner(const std::string& msg) { Send(SendAndroid::BannerAD, msg); }

// Both checks come before the lists are touched, so a refused request leaves the earlier one
// pending. Clearing the no-reward list as well keeps an old requester's action from running when
// the new video fails.
bool OrvReceive::ShowReward(ADResult Result) {
    if (!getVideoFlag()) return false;
    OrvReceive* self = GetInstance();
    if (!self) return false;
    self->adResult.clear();
    self->adNoResult.clear();
    self->adResult.push_back(std::move(Result));
    Send(SendAndroid::ShowRewardedVideo, "");
    return true;
}

void OrvReceive::Gift(const std::string& msg) { Send(SendAndroid::Gift, msg); }
void OrvReceive::setPropDeliveredComplete(const std::string& orderId) { Send(SendAndroid::payOK, orderId); }
void OrvReceive::Exit() { Send(SendAndroid::Exit, ""); }
void OrvReceive::ShowSplash() { Send(SendAndroid::ShowSplash, ""); }
void OrvReceive::getDownloadUrl(const std::string& Version) { Send(SendAndroid::queryGameData, Version); }
void OrvReceive::Openforum() { Send(SendAndroid::OpenMoment, ""); }
void OrvReceive::HideBanner() { Send(SendAndroid::HideBanner, ""); }
void OrvReceive::hideBigNative() { Send(SendAndroid::hideBigNative, ""); }
void OrvReceive::checkBigNative() { Send(SendAndroid::checkBigNative, ""); }
void OrvReceive::OpenMoreGame() { Send(SendAndroid::OpenMoreGame, ""); }
void OrvReceive::showBigNative() { Send(SendAndroid::showBigNative, ""); }
void OrvReceive::UmCustomEvent(const std::string& Event) { Send(SendAndroid::UmCustomEvent, Event); }
void OrvReceive::UmCustomEvents(const std::string& Event) { Send(SendAndroid::UmCustomEvents, Event); }

void OrvReceive::switchAccount() {
    Log::Debug("switchAccount");
    Send(SendAndroid::switchAccount, "");
}

void OrvReceive::onLogout() {
    Log::Debug("onLogout");
    Send(SendAndroid::onLogout, "");
}

void OrvReceive::UmRegisterEvent(const std::string& Event) { Send(SendAndroid::UmRegisterEvent, Event); }

void OrvReceive::setGameArchive(const std::string& GameArchiveVersion, const std::string& data) {
    // Version "2" with data "abc" is sent as "2_abc".
    Send(SendAndroid::setGameArchive, GameArchiveVersion + "_" + data);
}

void OrvReceive::getGameArchive(const std::string& GameArchiveVersion) {
    Send(SendAndroid::getGameArchive, GameArchiveVersion);
}

void OrvReceive::result() {
    OrvReceive* self = GetInstance();
    if (!self) return;
    // Cleared before the success actions run: one of them may ask for another video and add a
    // no-reward action for it, which clearing later would lose.
    self->adNoResult.clear();
    if (!self->adResult.empty()) {
        // Taken out before they run: an action that asks for another video keeps that request.
        std::vector<ADResult> actions;
        actions.swap(self->adResult);
        for (const ADResult& action : actions)
            if (action) action();
    }
    // A request made by one of the actions is pending again by now and suppresses this line. A
    // second "1" with no new request finds the list empty and pays nothing.
    if (self->adResult.empty()) Log::Debug("清除成功");
}

void OrvReceive::noResult() {
    OrvReceive* self = GetInstance();
    if (!self) return;
    std::vector<ADResult> actions;
    // Swapped out first because an action may ask for a video again, and ShowReward clears and
    // refills the member list; looping over that list directly would invalidate the iteration.
    actions.swap(self->adNoResult);
    for (const ADResult& action : actions)
        if (action) action();
}

// The four setters replace the earlier listener, and without a World the new one is discarded. A
// null login listener makes the next login message create the default one.
void OrvReceive::initADListener(std::shared_ptr<ADListener> listener) {
    if (OrvReceive* self = GetInstance()) self->adListener = std::move(listener);
}
void OrvReceive::initLoginListener(std::shared_ptr<LoginListener> listener) {
    if (OrvReceive* self = GetInstance()) self->loginListener = std::move(listener);
}
void OrvReceive::initPayListener(std::shared_ptr<PayListener> listener) {
    if (OrvReceive* self = GetInstance()) self->payListener = std::move(listener);
}
void OrvReceive::initGiftListener(std::shared_ptr<GiftListener> listener) {
    if (OrvReceive* self = GetInstance()) self->giftListener = std::move(listener);
}

// Checks the envelope step by step and leaves at the first failure, so Dowork sees a 32-bit code
// and a text. For example {"type":"7","msg":1} becomes Dowork(7, "1"), which the video listener
// counts as a watched video.
void OrvReceive::recieveMessageFromAndroid(const std::string& data) {
    std::string error;
    auto doc = JsonDocument::Parse(data, &error);
    if (!doc) return Dropped("not JSON (" + error + ")", data);
    const JsonValue root = doc->Root();
    if (!root.IsObject()) return Dropped("not a JSON object", data);
    if (!root.Has("type")) return Dropped("no \"type\"", data);
    const std::optional<std::string> type_text = AsText(root.Get("type"));
    // Going through text lets 7 and "7" take the same path and applies the 32-bit range to both:
    // 3000000000 is an integer but is refused here.
    const std::optional<int> type = type_text ? ParseInt(*type_text) : std::nullopt;
    if (!type) return Dropped("\"type\" is not a whole number", data);
    std::string msg;
    // A missing or null `msg` counts as empty text, because some codes carry no payload. An object
    // is refused, so structured results have to arrive as JSON written inside a string.
    if (root.Has("msg") && !root.Get("msg").IsNull()) {
        const std::optional<std::string> text = AsText(root.Get("msg"));
        if (!text) return Dropped("\"msg\" is not text", data);
        msg = *text;
    }
    Dowork(*type, msg);
}

// Each login branch of Dowork calls this before it uses loginListener, which may be null until
// then. A listener already set is kept.
void OrvReceive::EnsureLoginListener() {
    if (!loginListener) loginListener = std::make_shared<MyLoginListener>();
}

void OrvReceive::Dowork(int Type, const std::string& msg) {
    switch (Type) {
        case FromAndroid::InitSDKSuccessful:
            Log::Debug("bridge: InitSDKSuccessful");
            EnsureLoginListener();
            loginListener->InitSDKSuccessful();
            break;
        case FromAndroid::InitSDKFail:
            Log::Debug("bridge: InitSDKFail");
            EnsureLoginListener();
            loginListener->InitSDKFail();
            break;
        case FromAndroid::LoginSuccess:
            Log::Debug("bridge: LoginSuccess");
            EnsureLoginListener();
            // The account goes no further than this masked log line; LoginSuccess takes no
            // argument.
            Log::Debug("账号为::::" + Masked(msg));
            loginListener->LoginSuccess();
            break;
        case FromAndroid::LoginFail:
        case FromAndroid::logoutResult:
        case FromAndroid::onSwitchAccount:
            // Three codes end in the same LoginFail call, so the number in the log is what tells
            // 3, 9 and 10 apart.
            Log::Debug("bridge: LoginFail (" + std::to_string(Type) + ")");
            EnsureLoginListener();
            loginListener->LoginFail();
            break;
        case FromAndroid::Exit:
            break;
        case FromAndroid::PayResult: {
            // `msg` is itself a JSON text and is parsed a second time. A bad result code drops the
            // message, while an id that is neither text nor an integer is passed on as "".
            auto doc = JsonDocument::Parse(msg);
            if (!doc || !doc->Root().IsObject()) return Dropped("purchase result is not a JSON object", msg);
            const JsonValue r = doc->Root();
            const std::optional<std::string> code_text = AsText(r.Get("payResult"));
            const std::optional<int> code = code_text ? ParseInt(*code_text) : std::nullopt;
            if (!code) return Dropped("purchase result without a whole \"payResult\"", msg);
            const std::string product = AsText(r.Get("productId")).value_or("");
            const std::string order = AsText(r.Get("orderId")).value_or("");
            if (payListener) payListener->PayResult(*code, product, order);
            break;
        }
        case FromAndroid::onRedeemResult: {
            auto doc = JsonDocument::Parse(msg);
            if (!doc || !doc->Root().IsObject()) return Dropped("redeem result is not a JSON object", msg);
            const JsonValue r = doc->Root();
            // Stricter than `payResult` above: the count has to be a JSON integer, so "5" in
            // quotes drops the message.
            if (!r.Get("propNumber").IsInt()) return Dropped("redeem result without a whole \"propNumber\"", msg);
            const int number = r.Get("propNumber").AsInt();
            const std::string prop_type = AsText(r.Get("propType")).value_or("");
            const std::string text = AsText(r.Get("msg")).value_or("");
            if (giftListener) giftListener->onRedeemResult(number, prop_type, text);
            break;
        }
        case FromAndroid::onResult:
            // The text is passed on unread; the listener decides what counts as a reward. With no
            // listener installed the answer has no effect.
            if (adListener) adListener->RewardVideo(msg);
            break;
        case FromAndroid::onResourceResult:
            Log::Debug("msg::::::::::下载" + Excerpt(msg));
            break;
        // The archive text reaches no listener; an excerpt of at most 120 of its bytes goes to the
        // log.
        case FromAndroid::getGameArchive:
            Log::Debug("msg::::::::::存档" + Excerpt(msg));
            break;
        default:
            Log::Warning("bridge: message from the SDK dropped, unknown code " + std::to_string(Type));
            break;
    }
}
