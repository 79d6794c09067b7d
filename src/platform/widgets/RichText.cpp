#include "platform/widgets/RichText.h"

#include <cctype>
#include <cstdlib>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/Utf8.h"

bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static constexpr Named kNames[] = {
        {"aqua", "00ffff"},  {"black", "000000"},   {"blue", "0000ff"},   {"brown", "a52a2a"},
        {"cyan", "00ffff"},  {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"}, {"green", "008000"},
        {"grey", "808080"},  {"gray", "808080"},    {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"}, {"maroon", "800000"}, {"navy", "000080"},   {"olive", "808000"},
        {"orange", "ffa500"}, {"purple", "800080"}, {"red", "ff0000"},    {"silver", "c0c0c0"},
        {"teal", "008080"},  {"white", "ffffff"},   {"yellow", "ffff00"},
    };
    for (const Named& n : kNames)
        if (name == n.name) return Graphic::ParseHexColor(n.hex, out);
    return false;
}

namespace {
struct Span {
    enum Kind { ColorSpan, SizeSpan, Plain } kind;
    std::string tag;
    Color color;
    float size;
};

// Recognises a tag starting at text[i] == '<'; fills `span` (opening) or `closing` and the tag's length.
bool ReadTag(std::string_view text, size_t i, Span& span, std::string& closing, size_t& len) {
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, end - i - 1);
    len = end - i + 1;
    closing.clear();
    if (!body.empty() && body[0] == '/') {
        closing = std::string(body.substr(1));
        return closing == "color" || closing == "b" || closing == "i" || closing == "size";
    }
    if (body == "b" || body == "i") {
        span = {Span::Plain, std::string(body), {}, 1};
        return true;
    }
    if (body.rfind("color=", 0) == 0) {
        std::string_view value = body.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        bool ok = !value.empty() && value[0] == '#' ? Graphic::ParseHexColor(value, c) : RichText::NamedColor(value, c);
        if (!ok) return false;
        span = {Span::ColorSpan, "color", c, 1};
        return true;
    }
    if (body.rfind("size=", 0) == 0) {
        std::string value(body.substr(5));
        char* stop = nullptr;
        float v = std::strtof(value.c_str(), &stop);
        if (value.empty() || *stop != '\0' || v <= 0) return false;
        span = {Span::SizeSpan, "size", {}, v};
        return true;
    }
    return false;
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, Color base, float base_size, bool rich) {
    std::vector<RichTextRun> runs;
    std::vector<Span> stack;
    std::string pending;
    int shown = 0;
    auto current_color = [&] {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == Span::ColorSpan) return it->color;
        return base;
    };
    auto current_size = [&] {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == Span::SizeSpan) return base_size > 0 ? it->size / base_size : 1.0f;
        return 1.0f;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        RichTextRun run;
        run.text = Utf8::Decode(pending);
        run.color = current_color();
        run.size_scale = current_size();
        run.first_char = shown;
        shown += static_cast<int>(run.text.size());
        runs.push_back(std::move(run));
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            Span span{};
            std::string closing;
            size_t len = 0;
            if (ReadTag(text, i, span, closing, len)) {
                if (closing.empty()) {
                    flush();
                    stack.push_back(span);
                    i += len;
                    continue;
                }
                // A closing tag ends the innermost open span of its kind; with none open it is text.
                for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                    if (it->tag == closing) {
                        flush();
                        stack.erase(std::next(it).base());
                        i += len;
                        goto next;
                    }
                }
            }
        }
        pending.push_back(text[i]);
        ++i;
    next:;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : Parse(text, Color::White(), 1)) out += Utf8::Encode(run.text);
    return out;
}
