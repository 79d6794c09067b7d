// The bridge's wire format: what each request sends, how each incoming code is dispatched, and that
// a malformed message fails alone.

#include "BridgeFixture.h"

#include <functional>
#include <thread>

namespace {
// Joins the three arguments into one string per call, so a single comparison covers the values,
// the order of the calls and their number.
struct PayRecord : PayListener {
    std::vector<std::string> calls;
    void PayResult(int code, const std::string& product, const std::string& order) override {
        calls.push_back(std::to_string(code) + "|" + product + "|" + order);
    }
};
struct GiftRecord : GiftListener {
    std::vector<std::string> calls;
    void onRedeemResult(int number, const std::string& type, const std::string& msg) override {
        calls.push_back(std::to_string(number) + "|" + type + "|" + msg);
    }
};
// Matches a part of a line, so a case names only the text that matters and not what surrounds it.
bool Has(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(BridgeFixture, EachRequestSendsItsCodeAndPayload) {
    struct Case {
        const char* what;
        std::function<void()> request;
        RecordingTransport::Sent expected;
    };
    const Case cases[] = {
        {"InitSDK", [] { OrvReceive::InitSDK(); }, {0, ""}},
        {"Login", [] { OrvReceive::Login(); }, {1, ""}},
        {"Pay", [] { OrvReceive::Pay(600, "gem_pack", "宝石", "a \"big\" pack"); },
         {2, R"({"Price":600,"ProductId":"gem_pack","ProductName":"\u5B9D\u77F3","ProductDesc":"a \"big\" pack"})"}},
        {"ShowInters", [] { OrvReceive::ShowInters(); }, {3, ""}},
        {"ShowBanner", [] { OrvReceive::ShowBanner("0"); }, {4, "0"}},
        {"Gift", [] { OrvReceive::Gift("CODE42"); }, {6, "CODE42"}},
        {"setPropDeliveredComplete", [] { OrvReceive::setPropDeliveredComplete("order-9"); }, {7, "order-9"}},
        {"Exit", [] { OrvReceive::Exit(); }, {8, ""}},
        {"ShowSplash", [] { OrvReceive::ShowSplash(); }, {11, ""}},
        {"getDownloadUrl", [] { OrvReceive::getDownloadUrl("1.2.0"); }, {12, "1.2.0"}},
        {"Openforum", [] { OrvReceive::Openforum(); }, {13, ""}},
        {"HideBanner", [] { OrvReceive::HideBanner(); }, {14, ""}},
        {"hideBigNative", [] { OrvReceive::hideBigNative(); }, {16, ""}},
        {"checkBigNative", [] { OrvReceive::checkBigNative(); }, {17, ""}},
        {"OpenMoreGame", [] { OrvReceive::OpenMoreGame(); }, {18, ""}},
        {"showBigNative", [] { OrvReceive::showBigNative(); }, {19, ""}},
        {"UmCustomEvent", [] { OrvReceive::UmCustomEvent("level_up"); }, {20, "level_up"}},
        {"UmCustomEvents", [] { OrvReceive::UmCustomEvents("a,b"); }, {21, "a,b"}},
        {"switchAccount", [] { OrvReceive::switchAccount(); }, {22, ""}},
        {"onLogout", [] { OrvReceive::onLogout(); }, {23, ""}},
        {"UmRegisterEvent", [] { OrvReceive::UmRegisterEvent("reg"); }, {24, "reg"}},
        {"setGameArchive", [] { OrvReceive::setGameArchive("3", "{\"coin\":5}"); }, {25, "3_{\"coin\":5}"}},
        {"getGameArchive", [] { OrvReceive::getGameArchive("3"); }, {26, "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport_->sent.clear();
        // No frame is needed: a request reaches the transport's Send during the call itself.
        c.request();
        ASSERT_EQ(transport_->sent.size(), 1u);
        EXPECT_EQ(transport_->sent[0], c.expected);
    }
    // Interstitials and videos go out only when the SDK says one is ready.
    transport_->sent.clear();
    // SetUp leaves both flags on, which is why ShowInters could send in the table above.
    transport_->inters = false;
    transport_->video = false;
    OrvReceive::ShowInters();
    EXPECT_FALSE(OrvReceive::ShowReward([] {}));
    EXPECT_TRUE(transport_->sent.empty());
}

TEST_F(BridgeFixture, EachIncomingCodeReachesItsListener) {
    struct Case {
        const char* text;
        std::vector<int> sends;           // what the game sends in answer
        std::vector<std::string> logged;  // lines that must appear
    };
    // The code may come as a number or as a number in quotes. The account "player-123456" has 13
    // characters, so nine are starred and the last four stay. The line break in the download text
    // is logged as \x0A, so outside text cannot start a log line of its own.
    const Case cases[] = {
        {R"({"type":0,"msg":""})", {1}, {"初始化成功"}},
        {R"({"type":"1","msg":""})", {}, {"初始化失败"}},
        {R"({"type":2,"msg":"player-123456"})", {19}, {"账号为::::*********3456", "登录成功"}},
        {R"({"type":3,"msg":""})", {}, {"登录失败"}},
        {R"({"type":9,"msg":""})", {}, {"登录失败"}},
        {R"({"type":"10","msg":""})", {}, {"登录失败"}},
        {R"({"type":8,"msg":"http://cdn/app.apk\nforged line"})", {}, {"msg::::::::::下载http://cdn/app.apk\\x0Aforged line"}},
        {R"({"type":11,"msg":"v3_{}"})", {}, {"msg::::::::::存档v3_{}"}},
        {R"({"type":12,"msg":""})", {}, {"unknown code 12"}},
        {R"({"type":-1})", {}, {"unknown code -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        transport_->sent.clear();
        // Taken before the message goes in, so lines from earlier cases cannot satisfy this one.
        const size_t from = LogSize();
        // Receive also runs the frame that delivers the text, so the game's own answer is already
        // in the record on return.
        Receive(c.text);
        EXPECT_EQ(transport_->Codes(), c.sends);
        const auto lines = LinesSince(from);
        for (const std::string& want : c.logged) EXPECT_TRUE(Has(lines, want)) << want;
    }
    // The account reaches the log masked.
    EXPECT_FALSE(Logged("player-123456"));
    // Code 4 (the SDK's exit) does nothing at all.
    const size_t from = LogSize();
    Receive(R"({"type":4,"msg":""})");
    EXPECT_TRUE(LinesSince(from).empty());
    // The record was last cleared for the code -1 case, which sends nothing, so an entry here
    // could only come from code 4.
    EXPECT_TRUE(transport_->sent.empty());
}

// The msg of codes 5 and 6 is itself JSON held in a string, so it is parsed a second time. That
// second step has failures of its own, tried at the end.
TEST_F(BridgeFixture, PurchaseAndRedeemResultsAreReadIntoTheirListeners) {
    // With no listener set (as the game has it) they are read and change nothing.
    Receive(R"({"type":5,"msg":"{\"payResult\":\"0\",\"productId\":\"p1\",\"orderId\":\"o1\"}"})");
    Receive(R"({"type":6,"msg":"{\"propNumber\":3,\"propType\":\"coin\",\"msg\":\"ok\"}"})");
    // Shared, so the test can still read the calls after handing the listener over.
    auto pay = std::make_shared<PayRecord>();
    auto gift = std::make_shared<GiftRecord>();
    OrvReceive::initPayListener(pay);
    OrvReceive::initGiftListener(gift);
    Receive(R"({"type":5,"msg":"{\"payResult\":\"0\",\"productId\":\"p1\",\"orderId\":\"o1\"}"})");
    Receive(R"({"type":"5","msg":"{\"payResult\":-2,\"productId\":\"p2\",\"orderId\":\"o2\"}"})");
    Receive(R"({"type":6,"msg":"{\"propNumber\":3,\"propType\":\"coin\",\"msg\":\"ok\"}"})");
    // Two calls, not three: the purchase result that came before the listener was set is not kept
    // for it. The result code is read both from "0" in quotes and from a bare -2.
    EXPECT_EQ(pay->calls, (std::vector<std::string>{"0|p1|o1", "-2|p2|o2"}));
    EXPECT_EQ(gift->calls, (std::vector<std::string>{"3|coin|ok"}));
    // Inner texts that are not what the code needs fail that message only.
    for (const char* bad : {R"({"type":5,"msg":"not json"})", R"({"type":5,"msg":"{\"payResult\":\"ok\"}"})",
                            R"({"type":6,"msg":"{\"propNumber\":\"3\",\"propType\":\"coin\"}"})", R"({"type":6,"msg":"[]"})"}) {
        SCOPED_TRACE(bad);
        const size_t from = LogSize();
        // payResult may be quoted but must hold a number, so "ok" fails; propNumber must be a bare
        // number, so even "3" in quotes fails; and a list is no object to read fields from.
        Receive(bad);
        EXPECT_TRUE(Has(LinesSince(from), "dropped"));
    }
    // The counts have not moved, so a bad inner text is dropped before its listener is called, not
    // passed on half read.
    EXPECT_EQ(pay->calls.size(), 2u);
    EXPECT_EQ(gift->calls.size(), 1u);
}

TEST_F(BridgeFixture, AnOutsideTextIsLoggedAsAnExcerptWithItsLength) {
    const std::string big(60000, 'x');  // as long as the bridge lets a message be
    struct Case {
        std::string text;
        std::string logged;  // the start of the line, which then ends with the text's length
    };
    // The last case is dropped because its msg is an object. The line that reports the drop quotes
    // the message too, so it needs the same limit.
    const Case cases[] = {
        {R"({"type":8,"msg":")" + big + R"("})", "msg::::::::::下载xxx"},
        {R"({"type":11,"msg":")" + big + R"("})", "msg::::::::::存档xxx"},
        {R"({"type":2,"msg":")" + big + R"("})", "账号为::::****"},
        {R"({"type":7,"msg":{"x":")" + big + R"("}})", "bridge: message from the SDK dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const size_t from = LogSize();
        Receive(c.text);
        bool found = false;
        for (const std::string& line : LinesSince(from)) {
            // Holds for each line the message caused, not just the expected one; 60000 characters
            // must not reach the log by another line.
            EXPECT_LT(line.size(), 400u) << line.substr(0, 80);
            if (line.rfind(c.logged, 0) != 0) continue;
            found = true;
            EXPECT_NE(line.find(" bytes)"), std::string::npos) << line;
        }
        // Without this the loop would pass when the expected line was never written.
        EXPECT_TRUE(found);
    }
}

TEST_F(BridgeFixture, AMalformedMessageFailsAloneWithALogLine) {
    int paid = 0;
    // Nested far deeper than any message: refused, not a crash.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // The same depth inside the type field, so the refusal must also hold where the code is read
    // and not just for a text that is all brackets.
    const std::string deep_type = R"({"type":)" + std::string(1000000, '[') + "7" + std::string(1000000, ']') + "}";
    const std::string bad[] = {
        deep,
        deep_type,
        "",
        "not json at all",
        R"([7,"1"])",
        R"("just text")",
        R"({})",
        R"({"msg":"1"})",
        R"({"type":true,"msg":"1"})",
        R"({"type":null,"msg":"1"})",
        R"({"type":7.5,"msg":"1"})",
        R"({"type":"7a","msg":"1"})",
        R"({"type":"","msg":"1"})",
        R"({"type":99999999999,"msg":"1"})",
        R"({"type":7,"msg":{"ok":1}})",
        R"({"type":7,"msg":"1")",
    };
    for (const std::string& text : bad) {
        // Cut to 40 characters, because the deepest texts run to two million.
        SCOPED_TRACE(text.substr(0, 40));
        // A reward is left waiting before each text, so a bad message wrongly taken for "video
        // watched" would show up in paid. The check on the return value makes sure there is
        // something to pay.
        ASSERT_TRUE(OrvReceive::ShowReward([&] { ++paid; }));
        // Cleared after the ask, which itself sends a request; what is left afterwards would be an
        // answer to the bad text.
        transport_->sent.clear();
        const size_t from = LogSize();
        Receive(text);
        EXPECT_TRUE(Has(LinesSince(from), "bridge: message from the SDK dropped"));
        EXPECT_EQ(paid, 0);
        EXPECT_TRUE(transport_->sent.empty());
    }
    // The next well-formed message is read as usual.
    Receive(R"({"type":7,"msg":"1"})");
    // Sixteen rewards were asked for and one is paid: each new request replaced the one before,
    // and the malformed texts did not use up the last.
    EXPECT_EQ(paid, 1);
    // With no bridge object, messages are dropped and said so.
    world_->DestroyImmediate(bridge_->gameObject());
    const size_t from = LogSize();
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_TRUE(Has(LinesSince(from), "no OrvReceive object"));
}

TEST_F(BridgeFixture, MessagesArriveOnTheGameThreadInOrderBetweenFrames) {
    std::vector<int> order;
    // Each i is captured by value, so the number recorded tells which request was paid.
    for (int i = 0; i < 3; ++i) OrvReceive::ShowReward([&order, i] { order.push_back(i); });
    // Posted from another thread; nothing happens until the next frame starts.
    std::thread sdk([this] {
        transport_->Post(R"({"type":7,"msg":"1"})");
        transport_->Post(R"({"type":7,"msg":"1"})");
    });
    // Joined before looking, so both messages are surely queued and the empty order shows that
    // posting alone runs no callback on the other thread.
    sdk.join();
    EXPECT_TRUE(order.empty());
    Tick();
    // The first message pays request 2, which had replaced 0 and 1; the second finds nothing
    // waiting and pays nobody. A result of {2, 2} would mean a reward paid twice.
    EXPECT_EQ(order, (std::vector<int>{2}));  // the latest request, paid once
    // One frame takes all that was queued, not one message per frame.
    EXPECT_EQ(transport_->waiting(), 0u);
}
