#pragma once
// SystemShell is the game's door to the device around it: the clipboard (the settings screen copies
// the contact number) and opening a web page in the browser (the user agreement and privacy links).
// The desktop uses the SDL shell once the window is up; until then, and in headless runs and tests,
// a stand-in that records every call is in place. Every address passes WebAddress first: anything
// but an http/https page is refused (logged) and never reaches the system.

#include <memory>
#include <string>
#include <string_view>

class HeadlessSystemShell;

class SystemShell {
public:
    virtual ~SystemShell() = default;

    static SystemShell& Current();
    static void Install(std::unique_ptr<SystemShell> shell);
    // Installs a fresh recording stand-in and returns it.
    static HeadlessSystemShell* UseHeadless();
    // Installs the SDL shell; the platform's video must be started (the window does that).
    static void UseSdl();

    // False when the address is refused or the system could not open it.
    bool OpenUrl(std::string_view url);
    virtual bool SetClipboardText(const std::string& text) = 0;
    // "" when the clipboard holds no text.
    virtual std::string GetClipboardText() = 0;

protected:
    // Called only with addresses WebAddress allowed.
    virtual bool OpenWebPage(const std::string& url) = 0;
};
