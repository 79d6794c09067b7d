#pragma once
// HeadlessSystemShell stands in for the device where there is none (headless runs, tests): it keeps
// the clipboard text itself and records every page it was asked to open, opening none.

#include <string>
#include <vector>

#include "platform/system/SystemShell.h"

class HeadlessSystemShell : public SystemShell {
public:
    bool SetClipboardText(const std::string& text) override {
        clipboard_ = text;
        clipboard_writes_.push_back(text);
        return true;
    }
    std::string GetClipboardText() override { return clipboard_; }

    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& clipboardWrites() const { return clipboard_writes_; }

protected:
    bool OpenWebPage(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::string clipboard_;
    std::vector<std::string> clipboard_writes_;
    std::vector<std::string> opened_;
};
