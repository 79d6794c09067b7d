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
    links_.clear();
    std::string shown;
    size_t last = 0;
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), kLink); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        shown += raw.substr(last, static_cast<size_t>(m.position(0)) - last);
        const int first = static_cast<int>(Utf8::Decode(RichText::Strip(shown)).size());
        const std::string label = m[2].str();
        shown += std::string("<color=") + kLinkColor + ">" + label + "</color>";
        const int end = static_cast<int>(Utf8::Decode(RichText::Strip(shown)).size());
        links_.push_back({m[1].str(), first, end});
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    shown += raw.substr(last);
    SetText(shown);
}

std::string HyperlinkText::LinkAt(Vector2 local) {
    auto* rt = GetComponent<RectTransform>();
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!rt || !atlas) return "";
    const Font::Metrics& m = atlas->font()->metrics();
    for (const PlacedChar& c : Layout(rt->size()).chars()) {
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
