#pragma once
// HyperlinkText is a label with links written <a href=ADDRESS>label</a>: each label shows in the
// link colour in place of its link, and a tap on a label's drawn characters opens its address in
// the browser through SystemShell (which refuses anything but an http/https page). The settings
// screen's agreement and privacy links use it. Layout fields: Text's, "text" may hold links.

#include <string>
#include <vector>

#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Text.h"

class HyperlinkText : public Text, public PointerHandler {
public:
    struct Link {
        std::string url;
        int first = 0, end = 0;  // characters of the shown text (tags removed)
    };

    void Load(const JsonValue& fields) override;
    // Sets the text with its links.
    void SetLinkText(const std::string& raw);
    const std::vector<Link>& links() const { return links_; }
    // The address of the link under a point in the element's own rectangle; "" when none.
    std::string LinkAt(Vector2 local);

    bool TakesPress() const override { return true; }
    void OnPointerClick(const PointerEventData& e) override;

    static constexpr const char* kLinkColor = "#628AFF";

private:
    std::vector<Link> links_;
};
