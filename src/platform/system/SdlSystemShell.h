#pragma once
// SdlSystemShell reaches the desktop's clipboard and browser through SDL. Installed with
// SystemShell::UseSdl() after the window has started SDL's video.

#include "platform/system/SystemShell.h"

class SdlSystemShell : public SystemShell {
public:
    bool SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;

protected:
    bool OpenWebPage(const std::string& url) override;
};
