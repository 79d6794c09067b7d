/*
 * Turns link markup into coloured labels and remembers which shown characters belong to which
 * address. SetLinkText builds the ranges in links_ and passes the cleaned text to Text; a click is
 * converted to the element's own coordinates, and LinkAt matches the laid-out character under it
 * against those ranges.
 */
#include "platform/widgets/HyperlinkText.h"

#include <regex>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/system/SystemShell.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RichText.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Utf8.h"

REGISTER_COMPONENT(HyperlinkText)

void HyperlinkText::Load(const JsonValue& f) {
    Text::Load(f);
    SetLinkText(f.Get("text").AsString());
}

void HyperlinkText::SetLinkText(const std::string& raw) {
    static const std::regex kLink(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    // Each label is marked at both ends with a character no text uses; the marks are found in the
    // text as it shows (the tags around the links read as a whole) and then taken out again.
    static const std::string kMark = "\xEE\x80\x80";  // U+E000
    links_.clear();
    std::string marked;
    size_t last = 0;
    // The label pattern is lazy, so two links on one line stay separate matches.
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), kLink); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        marked += raw.substr(last, static_cast<size_t>(m.position(0)) - last);
        marked += std::string("<color=") + kLinkColor + ">" + kMark + m[2].str() + kMark + "</color>";
        // The range is filled in below, once the positions without tags are known.
        links_.push_back({m[1].str(), 0, 0});
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    marked += raw.substr(last);
    const std::u32string stripped = Utf8::Decode(RichText::Strip(marked));
    int shown_index = 0;
    size_t mark = 0;
    for (char32_t c : stripped) {
        if (c != 0xE000) {
            ++shown_index;
            continue;
        }
        // Even marks open a label and odd ones close it: "Hi " followed by the label "you" gives
        // first 3 and end 6. The bound check covers text that already holds this character.
        if (mark / 2 < links_.size()) (mark % 2 == 0 ? links_[mark / 2].first : links_[mark / 2].end) = shown_index;
        ++mark;
    }
    std::string shown;
    for (size_t at = 0; at < marked.size();) {
        if (marked.compare(at, kMark.size(), kMark) == 0) {
            at += kMark.size();
            continue;
        }
        // Only the marks are dropped; the colour tags stay for Text to read.
        shown.push_back(marked[at++]);
    }
    SetText(shown);
}

std::string HyperlinkText::LinkAt(Vector2 local) {
    auto* rt = GetComponent<RectTransform>();
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!rt || !atlas) return "";
    const Font::Metrics& m = atlas->font()->metrics();
    for (const PlacedChar& c : Layout(rt->size()).chars()) {
        // The box is the advance wide and runs from descent to ascent around the baseline, scaled
        // by the character's size. Half-open edges keep neighbours from both claiming a point.
        const bool inside = local.x >= c.x && local.x < c.x + c.advance && local.y >= c.baseline + m.descent * c.size &&
                            local.y < c.baseline + m.ascent * c.size;
        if (!inside) continue;
        for (const Link& l : links_)
            if (c.index >= l.first && c.index < l.end) return l.url;
    }
    return "";
}

void HyperlinkText::OnPointerClick(const PointerEventData& e) {
    UiSystem* ui = UiSystem::Current();
    auto* rt = GetComponent<RectTransform>();
    if (!ui || !rt) return;
    const std::string url = LinkAt(rt->FromCanvas(ui->PixelsToCanvas(e.position)));
    if (!url.empty()) SystemShell::Current().OpenUrl(url);
}
