/*
 * Turns the text of a recording into a Recording, or into one sentence saying why it is refused.
 * The text holds one JSON object per line: a header, then frame lines numbered upwards, then at
 * most one closing line, without which the recording is still accepted. Small typed readers check
 * each value and throw at the first that does not fit; Read catches that, puts the line number in
 * front and returns nothing, so a half-read recording never gets out. Read also carries the last
 * frame number and the frame of the last digest from line to line, so the lines have to be taken
 * in order.
 */
#include "app/replay/ReplayReader.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "app/replay/Base64.h"
#include "app/replay/ReplayCommands.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/clock/Clock.h"
#include "platform/json/JsonValue.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/Utf8.h"

namespace {
constexpr size_t kMaxText = 4096;          // a path, typed text, a command
constexpr size_t kMaxMessage = BridgeTransport::kMaxMessage;  // a message from the SDK
// A frame has three such lists, each counted on its own, so one frame line may hold up to 30000
// events.
constexpr size_t kMaxEvents = 10000;                           // in one list of one frame
// Below 2147483647, the largest 32-bit long, so the casts from int64 to long in ReadFrame and
// ReadEnd lose nothing on platforms where long is that narrow.
constexpr long kMaxFrame = 1000000000L;
constexpr int kMaxSide = 16384;
constexpr double kMaxOffset = 1e6;         // pixels a pointer moves from where it went down
constexpr double kMaxWidgetPoint = 1e3;    // where in its widget a pointer went down (0..1 inside)

// Thrown (and caught in Read) with the message for the line being read.
struct Refusal {
    // The bare reason; Read adds the line number, which the helpers do not know.
    std::string why;
};
// Being noreturn, it lets a caller use a value straight after its check without an else branch.
// Call it only from code that runs inside Read's try block, since nothing else here catches a
// Refusal.
[[noreturn]] void Refuse(std::string why) { throw Refusal{std::move(why)}; }

// Makes a misspelt or unexpected member an error instead of dropping it silently. It looks only
// for names that do not belong; a required member that is absent has to be caught by the reader of
// its value. A new member in the format must be added to the caller's list as well, or every line
// with it is refused.
void OnlyMembers(const JsonValue& object, std::initializer_list<std::string_view> known, const char* what) {
    for (size_t i = 0; i < object.Size(); ++i) {
        const std::string_view name = object.MemberName(i);
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == name;
        // The name comes from the file and may be very long, so the message quotes its first 32
        // bytes at most.
        if (!ok) Refuse(std::string(what) + " has an unknown member \"" + std::string(name.substr(0, 32)) + "\"");
    }
}

// `max` counts bytes, not characters, and is itself allowed. The length is tested before the UTF-8
// check, so an oversized text is not scanned. An empty text passes: callers that need content test
// for it themselves, as the seed and the digests do.
std::string Text(const JsonValue& v, const char* what, size_t max = kMaxText) {
    if (!v.IsString()) Refuse(std::string(what) + " must be a text");
    if (v.AsStringView().size() > max) Refuse(std::string(what) + " is too long");
    // A recording's texts are written escaped to ASCII: raw bytes that are no UTF-8 are not ours.
    if (!Utf8::IsValid(v.AsStringView())) Refuse(std::string(what) + " is not UTF-8 text");
    return v.AsString();
}

// Both bounds are allowed values.
double Number(const JsonValue& v, const char* what, double min, double max) {
    if (!v.IsNumber()) Refuse(std::string(what) + " must be a number");
    const double d = v.AsDouble();
    // The finite test is needed beside the bounds: NaN compares false with both of them and would
    // otherwise pass as in range.
    if (!std::isfinite(d) || d < min || d > max) Refuse(std::string(what) + " is out of range");
    return d;
}

int Int(const JsonValue& v, const char* what, int min, int max) {
    // IsInt stands first so that AsInt is asked only of a value that is a whole number.
    if (!v.IsInt() || v.AsInt() < min || v.AsInt() > max) Refuse(std::string(what) + " must be a whole number from " +
                                                                 std::to_string(min) + " to " + std::to_string(max));
    return v.AsInt();
}

bool Bool(const JsonValue& v, const char* what) {
    if (!v.IsBool()) Refuse(std::string(what) + " must be true or false");
    return v.AsBool();
}

// The parsed time is thrown away: parsing serves only as the check, and the recording keeps the
// text as written.
std::string ClockText(const JsonValue& v, const char* what) {
    std::string text = Text(v, what, 32);
    if (!Clock::Parse(text)) Refuse(std::string(what) + " is not a local time (\"2026-01-31 18:05:09\")");
    return text;
}

// Wants the prefix and then 1 to 64 letters, digits, _ or -. "Scenes/Level-2" passes; "Scenes/",
// "Scenes/a/b" and "Scenes/../a" do not, because neither a dot nor a further slash is allowed, so
// the name cannot lead out of the folder.
bool IsScene(std::string_view scene) {
    constexpr std::string_view prefix = "Scenes/";
    if (scene.substr(0, prefix.size()) != prefix || scene.size() == prefix.size() || scene.size() > prefix.size() + 64)
        return false;
    // The cast to unsigned char matters: isalnum is undefined for negative values, which bytes
    // from 0x80 up become where char is signed.
    for (char c : scene.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Accepts lower case only, so each digest has a single spelling and equal values are equal as
// texts. isxdigit alone would let A to F through, hence the isupper test.
bool IsHex16(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

Recording::Header ReadHeader(const JsonValue& h) {
    if (!h.IsObject() || !h.Has("replay")) Refuse("this is not a recorded session of the game (the first line has no \"replay\")");
    // The format is compared before the member names, so a recording in another format is told
    // about its format and not about some member this one does not know.
    if (!h.Get("replay").IsInt() || h.Get("replay").AsInt() != Recording::kFormat)
        Refuse("the recording is in format " + (h.Get("replay").IsInt() ? std::to_string(h.Get("replay").AsInt()) : "?") +
               "; this game reads format " + std::to_string(Recording::kFormat));
    OnlyMembers(h, {"replay", "version", "tables", "build", "made_by", "recorded", "seed", "frame_time", "screen", "scene",
                    "stage", "no_ads", "ads", "interstitial_load", "save", "save_bytes", "save_unreadable"},
                "the header");
    Recording::Header out;
    out.version = Text(h.Get("version"), "the version", 64);
    out.tables = Text(h.Get("tables"), "the tables' digest", 16);
    if (!IsHex16(out.tables)) Refuse("the tables' digest must be 16 hex digits");
    out.build = Text(h.Get("build"), "the build", 200);
    out.made_by = Text(h.Get("made_by"), "made_by", 32);
    out.recorded = ClockText(h.Get("recorded"), "the time recorded");
    // A text keeps every digit, where a number held as a double is exact only up to 2^53. Twenty
    // characters are enough for the largest unsigned 64-bit value, 18446744073709551615.
    const std::string seed = Text(h.Get("seed"), "the seed", 20);
    auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), out.seed);
    // from_chars stops quietly at the first character that is no digit: "12x" yields 12 with `end`
    // on the x, so the end must be compared too. `ec` catches a number too big for the seed's
    // type.
    if (ec != std::errc() || end != seed.data() + seed.size() || seed.empty()) Refuse("the seed must be a whole number");
    // Zero is refused here, while a single frame's own "dt" may be 0 and may reach 10.
    out.frame_time = Number(h.Get("frame_time"), "the frame time", 1e-6, 1);
    const JsonValue screen = h.Get("screen");
    if (!screen.IsArray() || screen.Size() != 5) Refuse("the screen must be [width, height, pixel scale, window width, window height]");
    out.width = Int(screen[0], "the screen's width", 1, kMaxSide);
    out.height = Int(screen[1], "the screen's height", 1, kMaxSide);
    out.pixel_scale = static_cast<float>(Number(screen[2], "the pixel scale", 0.25, 16));
    out.input_width = Int(screen[3], "the window's width", 1, kMaxSide);
    out.input_height = Int(screen[4], "the window's height", 1, kMaxSide);
    out.scene = Text(h.Get("scene"), "the scene", 80);
    if (!IsScene(out.scene)) Refuse("the scene must be a name under Scenes/ (letters, digits, _ and -)");
    if (!h.Get("stage").IsNull()) out.stage = Int(h.Get("stage"), "the stage", 0, 1 << 30);
    out.no_ads = Bool(h.Get("no_ads"), "no_ads");
    if (h.Has("ads")) out.ads = Bool(h.Get("ads"), "ads");
    out.interstitial_load = Number(h.Get("interstitial_load"), "the interstitial's load time", 0, 1e6);
    // A save may be far longer than other texts, so its limit is that of the whole file instead of
    // kMaxText. Null leaves `out.save` empty, which means there was none to keep.
    if (!h.Get("save").IsNull()) out.save = Text(h.Get("save"), "the save", ReplayReader::kMaxFileBytes);
    // The second form of the save, for bytes that Text would refuse as no UTF-8. Both forms end in
    // `out.save`, so whoever uses it need not know which one the file had.
    if (h.Has("save_bytes")) {
        if (out.save) Refuse("a save is either text or bytes");
        out.save = Base64::Decode(Text(h.Get("save_bytes"), "the save's bytes", ReplayReader::kMaxFileBytes));
        if (!out.save) Refuse("the save's bytes are not base64");
    }
    if (h.Has("save_unreadable")) out.save_unreadable = Bool(h.Get("save_unreadable"), "save_unreadable");
    // Tested after both forms have been read, since either may have filled `out.save`.
    if (out.save && out.save_unreadable) Refuse("a save cannot be both there and unreadable");
    return out;
}

// Which of a frame's lists an event is in: what arrived before the frame, at its deliveries, or
// from a script during its updates.
enum class List { Pre, In, Late };

// Reads one event, a list such as ["key", name, down], by position. First the kind is checked
// against the list it stands in, then each branch checks the number of values before it indexes
// them. A new kind needs its branch here and, unless it belongs to Pre alone, a place in the list
// rules.
ReplayEvent ReadEvent(const JsonValue& e, List list) {
    if (!e.IsArray() || e.Size() == 0 || !e[0].IsString()) Refuse("an event is a list that begins with its kind");
    const std::string_view kind = e[0].AsStringView();
    // `n` counts the kind itself, so the message names one less: size(3) tells of 2 values.
    auto size = [&](size_t n) {
        if (e.Size() != n) Refuse("a \"" + std::string(kind) + "\" event has " + std::to_string(n - 1) + " values");
    };
    auto pointer = [&](const JsonValue& v) {
        if (!v.IsInt64()) Refuse("a pointer is a whole number");
        return v.AsInt64();
    };
    ReplayEvent out;
    // These kinds may stand in all three lists. Beside them, In takes only messages and Late only
    // stages begun, while Pre takes every kind but messages.
    const bool pointer_kind = kind == "press" || kind == "move" || kind == "release" || kind == "scroll" || kind == "unfocus";
    if (list == List::In && !pointer_kind && kind != "message")
        Refuse("only pointer events and messages arrive at a frame's deliveries, not \"" + std::string(kind.substr(0, 16)) + "\"");
    if (list == List::Late && !pointer_kind && kind != "begin")
        Refuse("only pointer events and stages begun come from a frame's updates, not \"" + std::string(kind.substr(0, 16)) + "\"");
    // Only Pre can still fail here, as the test for Late above has already turned messages away.
    if (list != List::In && kind == "message") Refuse("messages from the SDK arrive at a frame's deliveries");
    if (kind == "key") {
        size(3);
        out.kind = ReplayEvent::Kind::Key;
        out.text = Text(e[1], "a key", 32);
        // Asks SDL's own table of names, so a key this SDL does not know is refused with its line
        // number now and not met in the middle of a replay.
        if (SDL_GetScancodeFromName(out.text.c_str()) == SDL_SCANCODE_UNKNOWN) Refuse("no key named \"" + out.text + "\"");
        out.down = Bool(e[2], "a key's state");
    } else if (kind == "release_all") {
        size(1);
        out.kind = ReplayEvent::Kind::ReleaseAll;
    } else if (kind == "press" || kind == "scroll") {
        // A press is kind, pointer, path, x, y; a scroll is kind, path, x, y, wheel x, wheel y.
        size(kind == "press" ? 5 : 6);
        out.kind = kind == "press" ? ReplayEvent::Kind::Press : ReplayEvent::Kind::Scroll;
        // A press spends one more place on its pointer, so its path is e[2] and a scroll's is
        // e[1]. The running index lets both share the reads below, which therefore must stay in
        // this order.
        size_t i = 1;
        if (out.kind == ReplayEvent::Kind::Press) out.pointer = pointer(e[i++]);
        out.text = Text(e[i++], "a widget path");
        out.at.x = static_cast<float>(Number(e[i++], "a point in a widget", -kMaxWidgetPoint, kMaxWidgetPoint));
        out.at.y = static_cast<float>(Number(e[i++], "a point in a widget", -kMaxWidgetPoint, kMaxWidgetPoint));
        if (out.kind == ReplayEvent::Kind::Scroll) {
            out.wheel.x = static_cast<float>(Number(e[i++], "a wheel turn", -1e4, 1e4));
            out.wheel.y = static_cast<float>(Number(e[i++], "a wheel turn", -1e4, 1e4));
        }
    } else if (kind == "move" || kind == "release") {
        size(4);
        out.kind = kind == "move" ? ReplayEvent::Kind::Move : ReplayEvent::Kind::Release;
        // No path is given: the pointer number ties the event to its press, and the offset is
        // measured from where that press went down.
        out.pointer = pointer(e[1]);
        out.at.x = static_cast<float>(Number(e[2], "a pointer's offset", -kMaxOffset, kMaxOffset));
        out.at.y = static_cast<float>(Number(e[3], "a pointer's offset", -kMaxOffset, kMaxOffset));
    } else if (kind == "unfocus") {
        size(1);
        out.kind = ReplayEvent::Kind::Unfocus;
    } else if (kind == "text") {
        size(3);
        out.kind = ReplayEvent::Kind::Text;
        out.text = Text(e[1], "a field's path");
        out.typed = Text(e[2], "typed text");
    } else if (kind == "message") {
        size(2);
        out.kind = ReplayEvent::Kind::Message;
        // Uses the bridge's own limit, not the default kMaxText.
        out.text = Text(e[1], "a message", kMaxMessage);
    } else if (kind == "cmd") {
        size(2);
        out.kind = ReplayEvent::Kind::Command;
        std::string why;
        auto canonical = ReplayCommands::Canonical(e[1], &why);
        // `why` can stay empty when a command is turned down, so a general reason stands ready.
        if (!canonical) Refuse(why.empty() ? "a command the recording does not keep" : why);
        // Keeps the command in the form Canonical gives back, not as it was spelt in the file.
        out.text = *canonical;
    } else if (kind == "begin") {
        size(2);
        out.kind = ReplayEvent::Kind::Begin;
        out.stage = Int(e[1], "a stage", 0, 1 << 30);
    } else if (kind == "clock") {
        size(2);
        out.kind = ReplayEvent::Kind::Clock;
        out.text = ClockText(e[1], "the clock");
    } else if (kind == "screen") {
        size(6);
        out.kind = ReplayEvent::Kind::Screen;
        out.width = Int(e[1], "the screen's width", 1, kMaxSide);
        out.height = Int(e[2], "the screen's height", 1, kMaxSide);
        out.pixel_scale = static_cast<float>(Number(e[3], "the pixel scale", 0.25, 16));
        out.input_width = Int(e[4], "the window's width", 1, kMaxSide);
        out.input_height = Int(e[5], "the window's height", 1, kMaxSide);
    } else {
        Refuse("no event of the kind \"" + std::string(kind.substr(0, 32)) + "\"");
    }
    return out;
}

std::vector<ReplayEvent> ReadEvents(const JsonValue& events, List list) {
    std::vector<ReplayEvent> out;
    // Null means no events and is no error, so a frame line need not carry empty lists.
    if (events.IsNull()) return out;
    if (!events.IsArray()) Refuse("events come in a list");
    // Tested before the reserve, so the size of a list in the file cannot ask for more than
    // kMaxEvents places.
    if (events.Size() > kMaxEvents) Refuse("too many events in one frame");
    out.reserve(events.Size());
    for (size_t i = 0; i < events.Size(); ++i) out.push_back(ReadEvent(events[i], list));
    return out;
}

RunDigest ReadDigest(const JsonValue& d) {
    if (!d.IsObject()) Refuse("a digest is an object");
    OnlyMembers(d, {"hero", "monsters", "run", "screens", "save", "at"}, "a digest");
    RunDigest out;
    // Pairs each name with the address of its field, so the five parts share one check. All five
    // are required, as an empty text is not 16 hex digits.
    for (auto [name, part] : {std::pair{"hero", &out.hero}, {"monsters", &out.monsters}, {"run", &out.run},
                              {"screens", &out.screens}, {"save", &out.save}}) {
        *part = Text(d.Get(name), "a digest's part", 16);
        if (!IsHex16(*part)) Refuse("a digest's parts are 16 hex digits");
    }
    const JsonValue at = d.Get("at");
    if (!at.IsObject()) Refuse("a digest has its glance \"at\"");
    OnlyMembers(at, {"x", "z", "hp", "monsters", "kills", "level", "seconds", "panels"}, "a digest's glance");
    // "x" alone decides whether there was a hero; once it is there, "z" and "hp" must be numbers
    // too.
    out.at.has_hero = at.Has("x");
    if (out.at.has_hero) {
        // The bounds lie well inside a float's range of about 3.4e38, so the cast cannot overflow.
        out.at.x = static_cast<float>(Number(at.Get("x"), "the hero's x", -1e30, 1e30));
        out.at.z = static_cast<float>(Number(at.Get("z"), "the hero's z", -1e30, 1e30));
        out.at.hp = static_cast<float>(Number(at.Get("hp"), "the hero's hit points", -1e30, 1e30));
    }
    constexpr int kBig = 1 << 30;
    out.at.monsters = Int(at.Get("monsters"), "the monsters", 0, kBig);
    out.at.kills = Int(at.Get("kills"), "the kills", -kBig, kBig);
    out.at.level = Int(at.Get("level"), "the level", -kBig, kBig);
    out.at.seconds = Int(at.Get("seconds"), "the seconds", -kBig, kBig);
    out.at.panels = Text(at.Get("panels"), "the panels", 1024);
    return out;
}

// Frame numbers must rise but may skip: 5 can be followed by 9. `previous` is 0 before the first
// frame line, which makes 1 the lowest number.
ReplayFrame ReadFrame(const JsonValue& f, long previous) {
    OnlyMembers(f, {"f", "dt", "j", "s", "clock", "pre", "in", "late", "digest"}, "a frame");
    if (!f.Get("f").IsInt64() || f.Get("f").AsInt64() <= previous || f.Get("f").AsInt64() > kMaxFrame)
        Refuse("frames must be numbered upwards, from 1 to " + std::to_string(kMaxFrame));
    ReplayFrame out;
    out.frame = static_cast<long>(f.Get("f").AsInt64());
    if (f.Has("dt")) out.dt = Number(f.Get("dt"), "the frame time", 0, 10);
    // Three cases: no "j" means no change, null means a change to a joystick let go, and [0.5, -1]
    // a change to one held there. Testing the value alone would blur the first two.
    if (f.Has("j")) {
        out.joystick_changed = true;
        const JsonValue j = f.Get("j");
        if (!j.IsNull()) {
            if (!j.IsArray() || j.Size() != 2) Refuse("the joystick is [x, y] or null");
            out.joystick_held = true;
            out.joystick.x = static_cast<float>(Number(j[0], "the joystick's x", -1, 1));
            out.joystick.y = static_cast<float>(Number(j[1], "the joystick's y", -1, 1));
        }
    }
    if (f.Has("s")) out.shoot = Bool(f.Get("s"), "the shoot button");
    if (f.Has("clock")) out.clock = ClockText(f.Get("clock"), "the clock");
    out.pre = ReadEvents(f.Get("pre"), List::Pre);
    out.in = ReadEvents(f.Get("in"), List::In);
    out.late = ReadEvents(f.Get("late"), List::Late);
    if (f.Has("digest")) out.digest = ReadDigest(f.Get("digest"));
    return out;
}

// The game takes a digest at least every Recording::kMaxDigestGap frames: a frame further on was
// not written by it, and would only make a short file play for hours.
void WithinDigestGap(long frame, long last_digest) {
    // Exactly kMaxDigestGap frames is still allowed. `last_digest` is 0 until a digest has been
    // read, so the first stretch is measured from the start of the session.
    if (frame - last_digest > Recording::kMaxDigestGap)
        Refuse("frame " + std::to_string(frame) + " lies more than " + std::to_string(Recording::kMaxDigestGap) +
               " frames after the last digest (frame " + std::to_string(last_digest) + ")");
}

void ReadEnd(const JsonValue& e, long previous, long last_digest, Recording& r) {
    OnlyMembers(e, {"end", "quit", "pre", "digest"}, "the closing line");
    // Unlike a frame line, the closing line may repeat the last number: after frame 120, an end of
    // 120 or 130 is accepted and 119 refused.
    if (!e.Get("end").IsInt64() || e.Get("end").AsInt64() < previous || e.Get("end").AsInt64() > kMaxFrame)
        Refuse("the closing line names the last frame, at or after every frame line");
    // Measured from the last digest on a frame line; one on the closing line itself does not
    // shorten the gap.
    WithinDigestGap(static_cast<long>(e.Get("end").AsInt64()), last_digest);
    // From here on Read refuses any further line that is not blank.
    r.ended = true;
    r.end_frame = static_cast<long>(e.Get("end").AsInt64());
    r.quit = Bool(e.Get("quit"), "quit");
    // Input that came after the last frame, held to the same rules as what arrives before a frame.
    r.after = ReadEvents(e.Get("pre"), List::Pre);
    if (e.Has("digest")) r.end_digest = ReadDigest(e.Get("digest"));
}
}  // namespace

// `error` must not be null: it is written without a test whenever nothing is returned, and left
// alone on success.
std::optional<Recording> ReplayReader::Read(std::string_view text, std::string* error) {
    if (text.size() > kMaxFileBytes) {
        *error = "the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    // Counted before anything is parsed: a file of many short lines would otherwise be held whole.
    if (size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); lines > Recording::kMaxLines + 1) {
        *error = "the recording has more than " + std::to_string(Recording::kMaxLines) + " lines";
        return std::nullopt;
    }
    Recording r;
    size_t line_number = 0;
    bool have_header = false;
    long last_digest = 0;
    try {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may lack its newline; `start` then lands one past the end of the text,
            // which ends the loop.
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            // Counted before blank lines are skipped, so the number in a message matches what a
            // text editor shows.
            ++line_number;
            // Accepts files whose lines end in CR LF.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
            if (r.ended) Refuse("there is more after the closing line");
            std::string parse_error;
            auto doc = JsonDocument::Parse(line, &parse_error);
            if (!doc) Refuse("not JSON: " + parse_error);
            const JsonValue v = doc->Root();
            if (!have_header) {
                r.header = ReadHeader(v);
                have_header = true;
                continue;
            }
            if (!v.IsObject()) Refuse("a line of frames is an object");
            const long previous = r.frames.empty() ? 0 : r.frames.back().frame;
            if (v.Has("end")) {
                ReadEnd(v, previous, last_digest, r);
            } else {
                r.frames.push_back(ReadFrame(v, previous));
                // Must come before `last_digest` moves on: a frame with a digest would otherwise
                // be measured against itself and pass at any distance.
                WithinDigestGap(r.frames.back().frame, last_digest);
                if (r.frames.back().digest) last_digest = r.frames.back().frame;
            }
        }
        if (!have_header) Refuse("the recording is empty");
    } catch (const Refusal& refusal) {
        *error = (line_number > 0 ? "line " + std::to_string(line_number) + ": " : std::string()) + refusal.why;
        return std::nullopt;
    }
    return r;
}

std::optional<Recording> ReplayReader::ReadFile(const std::string& file, std::string* error) {
    // Read without blocking and only when it is a regular file: a pipe or a device given as the
    // recording would otherwise wait forever or never end.
    Storage::FileRead read = Storage::ReadFile(file, kMaxFileBytes);
    if (read.status == Storage::ReadStatus::Missing) {
        *error = "cannot open " + file + ": there is no such file";
        return std::nullopt;
    }
    if (read.status == Storage::ReadStatus::Failed) {
        *error = "cannot read " + file + ": " + read.error;
        return std::nullopt;
    }
    // Messages from Read give the line but not the file, unlike the two above.
    return Read(read.text, error);
}
