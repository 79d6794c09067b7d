/*
 * Splits tagged text into runs that each have one colour and one size scale. Parse makes two
 * passes: the first finds tags with ReadTag and pairs openings with closings, the second walks the
 * bytes again with a stack of open spans and flushes the collected text at each paired tag. Strip
 * joins the texts of those runs.
 */
#include "platform/widgets/RichText.h"

#include <cctype>
#include <cstdlib>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/Utf8.h"

// The match is exact and case-sensitive, so "Red" is unknown; out is left untouched for an unknown
// name.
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
// Plain stands for b and i: they are paired and removed like the others but change neither colour
// nor size.
struct Span {
    enum Kind { ColorSpan, SizeSpan, Plain } kind;
    std::string tag;
    Color color;
    float size;
};

// Recognises a tag starting at text[i] == '<'; fills `span` (opening) or `closing` and the tag's length.
bool ReadTag(std::string_view text, size_t i, Span& span, std::string& closing, size_t& len) {
    // The body runs to the first '>', so in "a < b > c" it is " b ", which matches no tag, and the
    // caller steps on by one byte.
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, end - i - 1);
    len = end - i + 1;
    // The caller takes an empty closing name to mean an opening tag.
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
        // Matching quotes around the colour are dropped; the length check stops a lone quote from
        // counting as both ends.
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
        // The number must use up the whole value and be above zero, so size=12px and size=0 remain
        // text.
        if (value.empty() || *stop != '\0' || v <= 0) return false;
        span = {Span::SizeSpan, "size", {}, v};
        return true;
    }
    return false;
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, Color base, float base_size, bool rich) {
    // First the tags and where they are; a tag only counts when it has its partner: a closing tag
    // ends the innermost open span of its kind, and an opening tag that nothing closes is text, as a
    // closing tag with nothing to close is. So a forgotten </color> shows the tag rather than
    // colouring everything after it.
    struct Tag {
        size_t at = 0, len = 0;
        Span span{};
        bool closing = false;
        bool matched = false;
        size_t partner = 0;  // for an opening tag: index of its closing tag
    };
    std::vector<Tag> tags;
    if (rich) {
        // Holds indices into tags, not pointers, because tags may reallocate as it grows.
        std::vector<size_t> open;
        for (size_t i = 0; i < text.size();) {
            Span span{};
            std::string closing;
            size_t len = 0;
            if (text[i] != '<' || !ReadTag(text, i, span, closing, len)) {
                ++i;
                continue;
            }
            Tag tag;
            tag.at = i;
            tag.len = len;
            tag.closing = !closing.empty();
            if (!tag.closing) {
                tag.span = span;
                open.push_back(tags.size());
            } else {
                // Openings of other kinds are passed over and stay open, so spans may overlap: in
                // <b><color=red>x</b></color> both pairs match.
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    if (tags[*it].span.tag != closing) continue;
                    tags[*it].matched = true;
                    // This is the index the closing tag gets when it is pushed below.
                    tags[*it].partner = tags.size();
                    tag.matched = true;
                    // std::next(it).base() is the forward iterator to the element that it names.
                    // The erase invalidates the reverse iterators, so the loop must end here.
                    open.erase(std::next(it).base());
                    break;
                }
            }
            tags.push_back(tag);
            i += len;
        }
    }

    std::vector<RichTextRun> runs;
    std::vector<std::pair<Span, size_t>> stack;  // open spans with the index of their closing tag
    std::string pending;
    int shown = 0;
    auto current_color = [&] {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->first.kind == Span::ColorSpan) return it->first.color;
        return base;
    };
    auto current_size = [&] {
        // The innermost size wins and does not multiply with outer ones: <size=30> at a base size
        // of 20 gives 1.5. A base size of zero or less gives 1.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->first.kind == Span::SizeSpan) return base_size > 0 ? it->first.size / base_size : 1.0f;
        return 1.0f;
    };
    // Colour and size are read from the stack here, so a flush must come before the stack changes.
    // Empty text makes no run. For a<color=red>b</color>c the runs start at characters 0, 1 and 2.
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
    size_t next_tag = 0;
    for (size_t i = 0; i < text.size();) {
        // Tags were collected in text order, so one cursor is enough to meet each at its position.
        if (next_tag < tags.size() && tags[next_tag].at == i) {
            const Tag& tag = tags[next_tag];
            const size_t index = next_tag++;
            if (tag.matched) {
                flush();
                if (!tag.closing) {
                    stack.emplace_back(tag.span, tag.partner);
                } else {
                    // Removed by partner index rather than from the top, since an overlapping span
                    // may close while a later one is still open.
                    std::erase_if(stack, [&](const auto& open) { return open.second == index; });
                }
                i += tag.len;
                continue;
            }
            // An unpaired tag joins the surrounding text without a flush, so it does not split the
            // run.
            pending.append(text.substr(i, tag.len));
            i += tag.len;
            continue;
        }
        // Bytes are copied singly but decoded only at a paired tag or the end, which keeps
        // multi-byte characters whole.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : Parse(text, Color::White(), 1)) out += Utf8::Encode(run.text);
    return out;
}
