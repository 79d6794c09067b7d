// Clipboard and web pages through the recording stand-in, and which addresses may be opened.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/system/HeadlessSystemShell.h"
#include "platform/system/SdlSystemShell.h"
#include "platform/system/WebAddress.h"

// The allowed rows show that the scheme may be in capitals and that a user, a port, a bracketed
// IPv6 host and a non-ASCII path are accepted. The refused ones cover other schemes, a host that
// is empty even with a user or port beside it, a leading space, and spaces or control characters
// in the path.
TEST(WebAddressTest, OnlyWebPagesWithAHostPass) {
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://www.example.com/agreement.html", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/Privacy?lang=zh#top", true},
        {"https://user@example.com:8443/a", true},
        {"https://[2001:db8::1]/", true},
        {"https://example.com/用户协议", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80/", false},
        {"https://[]/", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebAddress::IsAllowed(c.url), c.allowed) << c.url;
    // The length must be given: a view made from the bare pointer would stop at the NUL and be an
    // allowed address. The address has 19 characters, so 22 takes in the NUL and the two
    // characters after it.
    EXPECT_FALSE(WebAddress::IsAllowed(std::string_view("https://example.com\0/x", 22))) << "embedded NUL";
}

// A refusal is checked from two sides besides the returned false: the recorded list holds just the
// one good address, and the log holds one line for each of the two refused ones.
TEST(SystemShellTest, RefusedAddressesNeverReachTheSystem) {
    HeadlessSystemShell* shell = SystemShell::UseHeadless();
    Log::BeginCapture();
    EXPECT_TRUE(SystemShell::Current().OpenUrl("https://example.com/privacy"));
    EXPECT_FALSE(SystemShell::Current().OpenUrl("file:///home/player/.ssh/id_rsa"));
    EXPECT_FALSE(SystemShell::Current().OpenUrl("http://"));
    auto lines = Log::EndCapture();
    EXPECT_EQ(shell->openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
    int refusals = 0;
    // The comparison adds 0 or 1, so other lines logged in the meantime do not disturb the count.
    for (const auto& l : lines) refusals += l.find("not a web address") != std::string::npos;
    EXPECT_EQ(refusals, 2);
}

TEST(SystemShellTest, TheClipboardKeepsTheLastText) {
    HeadlessSystemShell* shell = SystemShell::UseHeadless();
    // Relies on UseHeadless leaving no text behind from an earlier test.
    EXPECT_EQ(SystemShell::Current().GetClipboardText(), "");
    EXPECT_TRUE(SystemShell::Current().SetClipboardText("400-123-4567"));
    EXPECT_TRUE(SystemShell::Current().SetClipboardText("客服 400-765-4321"));
    EXPECT_EQ(SystemShell::Current().GetClipboardText(), "客服 400-765-4321");
    // Both writes are recorded, though only the second can still be read back.
    EXPECT_EQ(shell->clipboardWrites().size(), 2u);
}

TEST(SystemShellTest, TheSdlShellReachesTheClipboard) {
    // SDL's dummy video keeps a clipboard of its own: enough to see the text go through SDL.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver's name has to be in the environment before this call, because SDL picks its video
    // driver here.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SystemShell::UseSdl();
    EXPECT_TRUE(SystemShell::Current().SetClipboardText("400-123-4567"));
    EXPECT_EQ(SystemShell::Current().GetClipboardText(), "400-123-4567");
    // Refused before SDL is asked; no browser starts during the tests.
    EXPECT_FALSE(SystemShell::Current().OpenUrl("file:///etc/passwd"));
    // The headless shell comes back before SDL's video goes down, so later tests in this program
    // do not reach for SDL's clipboard.
    SystemShell::UseHeadless();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
