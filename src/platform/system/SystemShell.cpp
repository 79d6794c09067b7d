/*
 * Holds the one current shell and filters addresses before they reach it. Slot starts with the
 * headless shell and Install never leaves it empty, so Current can always dereference it.
 */
#include "platform/system/SystemShell.h"

#include "platform/log/Log.h"
#include "platform/system/HeadlessSystemShell.h"
#include "platform/system/SdlSystemShell.h"
#include "platform/system/WebAddress.h"

namespace {
std::unique_ptr<SystemShell>& Slot() {
    static std::unique_ptr<SystemShell> shell = std::make_unique<HeadlessSystemShell>();
    return shell;
}
}  // namespace

SystemShell& SystemShell::Current() { return *Slot(); }

void SystemShell::Install(std::unique_ptr<SystemShell> shell) {
    Slot() = shell ? std::move(shell) : std::make_unique<HeadlessSystemShell>();
}

HeadlessSystemShell* SystemShell::UseHeadless() {
    auto shell = std::make_unique<HeadlessSystemShell>();
    // Taken before the move gives ownership to Slot; the pointer is good only until the next
    // Install replaces the shell.
    HeadlessSystemShell* raw = shell.get();
    Install(std::move(shell));
    return raw;
}

void SystemShell::UseSdl() { Install(std::make_unique<SdlSystemShell>()); }

bool SystemShell::OpenUrl(std::string_view url) {
    if (!WebAddress::IsAllowed(url)) {
        // Cut to 200 characters so that a huge text cannot flood the log.
        Log::Warning("not a web address, not opened: " + std::string(url.substr(0, 200)));
        return false;
    }
    return OpenWebPage(std::string(url));
}
