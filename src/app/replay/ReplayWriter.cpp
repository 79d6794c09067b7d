/*
 * Builds each line of a recording as one JSON object and returns it as text, without a newline.
 * The three line functions each start a JsonWriter of their own and keep nothing between calls;
 * Events and Digest add the parts that frames and the closing line share. Numbers that must come
 * back bit for bit go through Number and are inserted raw.
 */
#include "app/replay/ReplayWriter.h"

#include <charconv>
#include <cmath>

#include "app/replay/Base64.h"
#include "platform/json/JsonWriter.h"
#include "platform/widgets/Utf8.h"

std::string ReplayWriter::Number(double value) {
    if (!std::isfinite(value)) value = 0;  // JSON has no infinity; nothing recorded is ever one
    // "-0" would read back as the whole number 0: the sign of a zero steers an angle.
    if (value == 0 && std::signbit(value)) return "-0.0";
    // Forty characters are enough: the shortest form of a double takes at most 24, so the error
    // code needs no check. The float 0.1f, widened, comes out as 0.10000000149011612.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string ReplayWriter::HeaderLine(const Recording::Header& h) {
    JsonWriter w;
    w.StartObject();
    w.Key("replay").Int(Recording::kFormat);
    w.Key("version").String(h.version);
    w.Key("tables").String(h.tables);
    w.Key("build").String(h.build);
    w.Key("made_by").String(h.made_by);
    w.Key("recorded").String(h.recorded);
    // As text: a seed may be any 64-bit number, more than a JSON reader keeps exactly.
    w.Key("seed").String(std::to_string(h.seed));
    w.Key("frame_time").Raw(Number(h.frame_time));
    // The five values carry no names, so their order is the format; the screen event in Events
    // uses the same one.
    w.Key("screen").StartArray().Int(h.width).Int(h.height).Raw(Number(h.pixel_scale)).Int(h.input_width).Int(h.input_height).EndArray();
    w.Key("scene").String(h.scene);
    w.Key("stage");
    if (h.stage) w.Int(*h.stage);
    else w.Null();
    w.Key("no_ads").Bool(h.no_ads);
    if (h.ads) w.Key("ads").Bool(true);
    w.Key("interstitial_load").Raw(Number(h.interstitial_load));
    // A save that is not text (a broken file) goes byte for byte, as base64.
    const bool text = h.save && Utf8::IsValid(*h.save);
    w.Key("save");
    // A save that is valid text goes under "save"; other bytes leave "save" null and fill
    // "save_bytes"; no save leaves the null alone.
    if (h.save && text) w.String(*h.save);
    else w.Null();
    if (h.save && !text) w.Key("save_bytes").String(Base64::Encode(*h.save));
    // Without this flag an unreadable save would look the same as none.
    if (h.save_unreadable) w.Key("save_unreadable").Bool(true);
    w.EndObject();
    return w.str();
}

// An empty list writes no key at all. Each event is an array that opens with its kind, such as
// ["move",1,30,-10]; a kind without a case in the switch would come out as an empty array.
void ReplayWriter::Events(JsonWriter& w, const char* key, const std::vector<ReplayEvent>& events) {
    if (events.empty()) return;
    w.Key(key).StartArray();
    for (const ReplayEvent& e : events) {
        w.StartArray();
        switch (e.kind) {
            case ReplayEvent::Kind::Key: w.String("key").String(e.text).Bool(e.down); break;
            case ReplayEvent::Kind::ReleaseAll: w.String("release_all"); break;
            case ReplayEvent::Kind::Press:
                w.String("press").Int(e.pointer).String(e.text).Raw(Number(e.at.x)).Raw(Number(e.at.y));
                break;
            case ReplayEvent::Kind::Move: w.String("move").Int(e.pointer).Raw(Number(e.at.x)).Raw(Number(e.at.y)); break;
            case ReplayEvent::Kind::Release:
                w.String("release").Int(e.pointer).Raw(Number(e.at.x)).Raw(Number(e.at.y));
                break;
            case ReplayEvent::Kind::Scroll:
                w.String("scroll").String(e.text).Raw(Number(e.at.x)).Raw(Number(e.at.y));
                w.Raw(Number(e.wheel.x)).Raw(Number(e.wheel.y));
                break;
            case ReplayEvent::Kind::Unfocus: w.String("unfocus"); break;
            case ReplayEvent::Kind::Text: w.String("text").String(e.text).String(e.typed); break;
            case ReplayEvent::Kind::Message: w.String("message").String(e.text); break;
            // The text is already JSON and is nested as it stands, so it must be one complete
            // value or the whole line stops being readable.
            case ReplayEvent::Kind::Command: w.String("cmd").Raw(e.text); break;
            case ReplayEvent::Kind::Clock: w.String("clock").String(e.text); break;
            case ReplayEvent::Kind::Begin: w.String("begin").Int(e.stage); break;
            case ReplayEvent::Kind::Screen:
                w.String("screen").Int(e.width).Int(e.height).Raw(Number(e.pixel_scale)).Int(e.input_width).Int(e.input_height);
                break;
        }
        w.EndArray();
    }
    w.EndArray();
}

void ReplayWriter::Digest(JsonWriter& w, const RunDigest& d) {
    w.Key("digest").StartObject();
    w.Key("hero").String(d.hero).Key("monsters").String(d.monsters).Key("run").String(d.run);
    w.Key("screens").String(d.screens).Key("save").String(d.save);
    w.Key("at").StartObject();
    // The one condition covers the whole chain: without a hero, x, z and hp are all absent.
    if (d.at.has_hero) w.Key("x").Float(d.at.x).Key("z").Float(d.at.z).Key("hp").Float(d.at.hp);
    w.Key("monsters").Int(d.at.monsters).Key("kills").Int(d.at.kills).Key("level").Int(d.at.level);
    w.Key("seconds").Int(d.at.seconds).Key("panels").String(d.at.panels);
    w.EndObject();
    w.EndObject();
}

std::string ReplayWriter::FrameLine(const ReplayFrame& f) {
    JsonWriter w;
    w.StartObject().Key("f").Int(f.frame);
    if (f.dt) w.Key("dt").Raw(Number(*f.dt));
    // Three states are told apart: no key means no change, null means released, and an array holds
    // the axis.
    if (f.joystick_changed) {
        w.Key("j");
        if (f.joystick_held) w.StartArray().Raw(Number(f.joystick.x)).Raw(Number(f.joystick.y)).EndArray();
        else w.Null();
    }
    // This tests whether a change was noted, not its value, so letting go is written as false.
    if (f.shoot) w.Key("s").Bool(*f.shoot);
    if (f.clock) w.Key("clock").String(*f.clock);
    Events(w, "pre", f.pre);
    Events(w, "in", f.in);
    Events(w, "late", f.late);
    if (f.digest) Digest(w, *f.digest);
    w.EndObject();
    return w.str();
}

std::string ReplayWriter::EndLine(const Recording& r) {
    JsonWriter w;
    w.StartObject().Key("end").Int(r.end_frame).Key("quit").Bool(r.quit);
    // Events after the last frame use the key "pre", as those ahead of a frame do.
    Events(w, "pre", r.after);
    if (r.end_digest) Digest(w, *r.end_digest);
    w.EndObject();
    return w.str();
}
