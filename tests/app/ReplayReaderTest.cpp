// The recording's file: what the writer writes reads back to the very same values (a replay feeds
// them to the game bit for bit), and a file that is malformed, out of range, or asks for anything
// but the few things a recording may hold is refused whole, naming its line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayWriter.h"

namespace {
// Gives the tests one valid header to start from, so a test changes only the field it is about.
// Fields not set here, such as the scene, keep the initial values of Recording::Header.
Recording::Header AHeader() {
    Recording::Header h;
    h.version = "0.14.0";
    h.tables = "0123456789abcdef";
    h.build = "gcc 12.2.0";
    h.made_by = "automation";
    h.recorded = "2026-12-24 09:15:00";
    // The largest 64-bit seed, 2^64 - 1. A double holds whole numbers exactly only up to 2^53, so
    // a seed that passed through one on the way would come back changed.
    h.seed = std::numeric_limits<uint64_t>::max();
    h.frame_time = 1.0 / 60.0;
    h.stage = 52001;
    h.save = std::string("{\"player_name\":\"\\u72D0\",\"coin_num\":200}\n");
    return h;
}

// Sets only the kind and the text; the caller fills in the pointer, position, size or stage its
// kind needs, and the rest keep their initial values.
ReplayEvent Event(ReplayEvent::Kind kind, std::string text = {}) {
    ReplayEvent e;
    e.kind = kind;
    e.text = std::move(text);
    return e;
}

// Compares the bytes because == on floats calls 0.0f and -0.0f equal, which would hide a lost
// sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Header() { return ReplayWriter::HeaderLine(AHeader()) + "\n"; }

// A frame line that carries a digest.
std::string Digested(long frame) {
    ReplayFrame f;
    f.frame = frame;
    // The digest is optional and has to be filled before the loop takes the addresses of its
    // parts.
    f.digest = RunDigest{};
    // Each part gets 16 hex digits, since a digest part of another shape, such as "zz", is
    // refused.
    for (std::string* part : {&f.digest->hero, &f.digest->monsters, &f.digest->run, &f.digest->screens, &f.digest->save})
        *part = "0123456789abcdef";
    return ReplayWriter::FrameLine(f) + "\n";
}
}  // namespace

// Fills one frame with events in each of its three lists, writes it between a header and a closing
// line, reads the text back and compares field by field. The frame goes to the writer directly, so
// r.frames stays empty and r supplies only the header and the closing line.
TEST(ReplayReader, WhatIsWrittenReadsBackToTheSameBits) {
    Recording r;
    r.header = AHeader();
    ReplayFrame f;
    f.frame = 3;
    f.dt = 0.016702;
    f.joystick_changed = f.joystick_held = true;
    // Two values that are easily lost in text: a fraction that needs all its digits, and a
    // negative zero whose sign only SameBits can see.
    f.joystick = {0.70710677f, -0.0f};
    f.shoot = true;
    f.clock = "2026-12-24 09:15:01";
    ReplayEvent key = Event(ReplayEvent::Kind::Key, "Escape");
    key.down = true;
    ReplayEvent press = Event(ReplayEvent::Kind::Press, "UpgradePanel/card/Scroll View/content/skill_11011");
    // Pointer numbers may be negative, so the sign has to survive as well.
    press.pointer = -1000;
    press.at = {0.1f, 1e-7f};
    ReplayEvent text = Event(ReplayEvent::Kind::Text, "LoginPanel/InputField");
    // A letter of several UTF-8 bytes, then a quote, a backslash and a newline. The last three
    // must be escaped: a raw newline would cut the frame's line in two.
    text.typed = "狐\"\\\n";
    ReplayEvent screen = Event(ReplayEvent::Kind::Screen);
    screen.width = 1080;
    screen.height = 1920;
    screen.pixel_scale = 2;
    screen.input_width = 540;
    screen.input_height = 960;
    // The checks below pick events by their place in this list: 0 key, 1 press, 2 text, 3 command,
    // 5 screen, 6 release. The command's members already stand in the order the reader gives back,
    // so its text can be compared as it is.
    f.pre = {key, press, text, Event(ReplayEvent::Kind::Command, R"({"cmd":"drop","drop":"10007;3","dx":0.25})"),
             Event(ReplayEvent::Kind::Clock, "2026-12-25 00:00:00"), screen, Event(ReplayEvent::Kind::ReleaseAll)};
    ReplayEvent move = Event(ReplayEvent::Kind::Move);
    // Larger than 32 bits can hold (at most 4294967295), so a pointer number must be kept in 64
    // bits from end to end.
    move.pointer = 1234567890123;
    move.at = {-0.3333333f, 250.5f};
    ReplayEvent wheel = Event(ReplayEvent::Kind::Scroll, "/AdStandIn/reward/close_btn");
    wheel.at = {0.5f, 0.5f};
    wheel.wheel = {0, -1};
    // Deliveries during a frame take pointer events and messages; a key or a begun stage here
    // would make the reader refuse the file.
    f.in = {move, wheel, Event(ReplayEvent::Kind::Unfocus), Event(ReplayEvent::Kind::Message, R"({"type":7,"msg":"1"})")};
    ReplayEvent begin = Event(ReplayEvent::Kind::Begin);
    begin.stage = 52035;
    // The late list takes pointer events and begun stages, so the press from the first list can be
    // used again.
    f.late = {press, begin};
    RunDigest d;
    d.hero = d.monsters = d.run = d.screens = d.save = "00ff00ff00ff00ff";
    d.at.has_hero = true;
    d.at.hp = 4;
    d.at.monsters = 12;
    d.at.panels = "GamePanel,PlayingPanel";
    f.digest = d;
    r.ended = true;
    r.end_frame = 9;
    r.quit = true;
    // What happens after the last frame belongs to no frame, so it travels in the closing line
    // with the end frame, the quit flag and the last digest.
    r.after = {Event(ReplayEvent::Kind::Command, R"({"cmd":"choose","index":1})")};
    r.end_digest = d;

    // The order is fixed: the header first, and the closing line last, because any line after it
    // is refused.
    const std::string file = ReplayWriter::HeaderLine(r.header) + "\n" + ReplayWriter::FrameLine(f) + "\n" +
                             ReplayWriter::EndLine(r) + "\n";
    std::string error;
    auto back = ReplayReader::Read(file, &error);
    ASSERT_TRUE(back) << error << "\n" << file;
    const Recording::Header& h = back->header;
    EXPECT_EQ(h.seed, r.header.seed);
    // An exact comparison on purpose: 1/60 has no finite binary or decimal form, so it holds only
    // if enough digits were written to find the same double again.
    EXPECT_EQ(h.frame_time, 1.0 / 60.0);
    EXPECT_EQ(h.save, r.header.save);
    EXPECT_EQ(h.stage, 52001);
    ASSERT_EQ(back->frames.size(), 1u);
    const ReplayFrame& g = back->frames[0];
    EXPECT_EQ(*g.dt, 0.016702);
    EXPECT_TRUE(SameBits(g.joystick.x, f.joystick.x));
    EXPECT_TRUE(SameBits(g.joystick.y, -0.0f)) << "the sign of a zero survives";
    EXPECT_EQ(g.clock, f.clock);
    ASSERT_EQ(g.pre.size(), f.pre.size());
    EXPECT_EQ(g.pre[0].text, "Escape");
    EXPECT_TRUE(g.pre[0].down);
    EXPECT_EQ(g.pre[1].text, press.text);
    EXPECT_EQ(g.pre[1].pointer, -1000);
    EXPECT_TRUE(SameBits(g.pre[1].at.y, 1e-7f));
    EXPECT_EQ(g.pre[2].typed, text.typed);
    EXPECT_EQ(g.pre[3].text, f.pre[3].text);
    EXPECT_EQ(g.pre[5].width, 1080);
    EXPECT_EQ(g.pre[5].pixel_scale, 2.0f);
    EXPECT_EQ(g.pre[6].kind, ReplayEvent::Kind::ReleaseAll);
    ASSERT_EQ(g.in.size(), 4u);
    EXPECT_EQ(g.in[0].pointer, 1234567890123);
    EXPECT_TRUE(SameBits(g.in[0].at.x, -0.3333333f));
    EXPECT_EQ(g.in[1].wheel, Vector2(0, -1));
    EXPECT_EQ(g.in[3].text, R"({"type":7,"msg":"1"})");
    ASSERT_EQ(g.late.size(), 2u);
    EXPECT_EQ(g.late[0].text, press.text);
    EXPECT_EQ(g.late[1].kind, ReplayEvent::Kind::Begin);
    EXPECT_EQ(g.late[1].stage, 52035);
    ASSERT_TRUE(g.digest);
    EXPECT_TRUE(*g.digest == d);
    EXPECT_EQ(g.digest->GlanceText(), d.GlanceText());
    EXPECT_TRUE(back->ended);
    EXPECT_EQ(back->end_frame, 9);
    EXPECT_TRUE(back->quit);
    ASSERT_EQ(back->after.size(), 1u);
    EXPECT_EQ(back->after[0].text, R"({"cmd":"choose","index":1})");
}

TEST(ReplayReader, AMalformedOrUnsafeRecordingIsRefusedNamingItsLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // a part of the message
    };
    // Where an entry uses h.substr(0, h.size() - 2), it cuts off the closing brace and the
    // newline, so that one more member can be added before the object is closed again.
    const std::string h = Header();
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "garbage\n", "line 1: not JSON"},
        {"not ours", "{\"hello\":1}\n", "not a recorded session"},
        {"a later format", "{\"replay\":2}\n", "format 2"},
        {"an unknown header member", h.substr(0, h.size() - 2) + ",\"extra\":1}\n", "unknown member \"extra\""},
        {"a scene outside Scenes/", [&] {
             // The name does begin with "Scenes/" but climbs out again through "..", so a check of
             // the prefix alone would let it pass.
             Recording::Header bad = AHeader();
             bad.scene = "Scenes/../../etc/passwd";
             return ReplayWriter::HeaderLine(bad) + "\n";
         }(), "the scene must be a name under Scenes/"},
        {"frames out of order", h + "{\"f\":5}\n{\"f\":5}\n", "line 3: frames must be numbered upwards"},
        {"a frame time out of range", h + "{\"f\":1,\"dt\":-1}\n", "line 2: the frame time is out of range"},
        {"a joystick beyond its ring", h + "{\"f\":1,\"j\":[2,0]}\n", "the joystick's x is out of range"},
        {"an unknown key", h + "{\"f\":1,\"pre\":[[\"key\",\"NoSuchKey\",true]]}\n", "no key named"},
        {"an unknown event", h + "{\"f\":1,\"pre\":[[\"launch\",\"rm -rf /\"]]}\n", "no event of the kind \"launch\""},
        {"a key during a frame", h + "{\"f\":1,\"in\":[[\"key\",\"Space\",true]]}\n", "only pointer events and messages"},
        {"a message between frames", h + "{\"f\":1,\"pre\":[[\"message\",\"{}\"]]}\n", "arrive at a frame's deliveries"},
        {"a screenshot command", h + R"({"f":1,"pre":[["cmd",{"cmd":"screenshot","file":"/tmp/x.png"}]]})" "\n",
         "not a command a recording keeps"},
        {"a quit command", h + R"({"f":1,"pre":[["cmd",{"cmd":"quit"}]]})" "\n", "not a command a recording keeps"},
        {"a kept command of the wrong shape", h + R"({"f":1,"pre":[["cmd",{"cmd":"choose","index":"0"}]]})" "\n",
         "\"index\" is a string"},
        {"a begun stage at the deliveries", h + "{\"f\":1,\"in\":[[\"begin\",52001]]}\n", "only pointer events and messages"},
        {"a key among the updates", h + "{\"f\":1,\"late\":[[\"key\",\"Space\",true]]}\n",
         "only pointer events and stages begun"},
        {"a tap with a pointer that is no number", h + "{\"f\":1,\"in\":[[\"press\",\"x\",\"a\",0.5,0.5]]}\n",
         "a pointer is a whole number"},
        {"a digest that is no digest", h + "{\"f\":1,\"digest\":{\"hero\":\"zz\"}}\n", "16 hex digits"},
        {"a text that is no UTF-8", h + "{\"f\":1,\"pre\":[[\"text\",\"LoginPanel/InputField\",\"\xff\xfe\"]]}\n",
         "typed text is not UTF-8 text"},
        {"a save both as text and as bytes", h.substr(0, h.size() - 2) + ",\"save_bytes\":\"AAAA\"}\n", "either text or bytes"},
        {"lines after the end", h + "{\"end\":0,\"quit\":false}\n{\"f\":1}\n", "line 3: there is more after the closing line"},
        // A short file must not play for hours: no line lies further past the last digest than the
        // game ever writes one.
        {"one far frame", h + "{\"f\":1000000000}\n", "line 2: frame 1000000000 lies more than 600 frames after"},
        {"a far end", h + "{\"end\":1000000000,\"quit\":false}\n", "line 2: frame 1000000000 lies more than 600"},
        {"a far frame after a digest", h + Digested(100) + "{\"f\":701}\n", "line 3: frame 701 lies more than 600"},
        {"too many lines", h + std::string(Recording::kMaxLines + 1, '\n'), "more than 1000000 lines"},
        {"a drop of endless loot", h + R"({"f":1,"pre":[["cmd",{"cmd":"drop","drop":"10007;2147483647"}]]})" "\n",
         "drop: a drop entry's count is from 0 to 10"},
        {"a drop of too many boxes", h + R"({"f":1,"pre":[["cmd",{"cmd":"drop","drop":"1;1/1;1/1;1/1;1/1;1/1;1/1;1/1;1/1;1"}]]})" "\n",
         "at most 8 entries"},
        {"a drop text too long", h + R"({"f":1,"pre":[["cmd",{"cmd":"drop","drop":")" + std::string(5000, ' ') + R"("}]]})" "\n",
         "at most 256 bytes"},
        {"a message over 64 KB", h + R"({"f":1,"in":[["message",")" + std::string(64 * 1024 + 1, 'x') + R"("]]})" "\n",
         "a message is too long"},
    };
    for (const Case& c : cases) {
        // A new string for each entry, so a message left from the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ReplayReader::Read(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// The accepted side of the 600-frame limit, met exactly three times: 600 from the start, 1200
// after the digest at 600, and the end at 1800 after the digest at 1200. The end lies 1200 past
// the first digest, so the count must start again at the later one. Frames 300 and 1100 carry no
// digest and lie within the limit.
TEST(ReplayReader, FramesReadAsFarAsTheGameWritesThemPastADigest) {
    const std::string text = Header() + "{\"f\":300}\n" + Digested(600) + "{\"f\":1100}\n" + Digested(1200) +
                             "{\"end\":1800,\"quit\":false}\n";
    std::string error;
    auto r = ReplayReader::Read(text, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->end_frame, 1800);
}

// A save that is not UTF-8 cannot stand as JSON text, so it is written as base64, which packs
// three bytes into four characters. The samples have 13, 1, 3 and 2 bytes, leaving 1, 1, 0 and 2
// over: "\x80" becomes "gA==" and "\0\xff" becomes "AP8=". Their lengths are given explicitly
// because a string built from a bare literal would stop at the zero byte.
TEST(ReplayReader, ASaveThatIsNoTextGoesByteForByte) {
    // A broken save file, as the recorded game found it: every length of a last group of bytes.
    for (const std::string& bytes : {std::string("\xff\xfe{\"coin_num\":2", 13), std::string("\x80", 1),
                                     std::string("ok\xc3", 3), std::string("\0\xff", 2)}) {
        Recording::Header h = AHeader();
        h.save = bytes;
        const std::string line = ReplayWriter::HeaderLine(h);
        // The text member must be null beside the bytes, since a header with both is refused.
        EXPECT_NE(line.find("\"save\":null,\"save_bytes\":\""), std::string::npos) << line;
        std::string error;
        auto back = ReplayReader::Read(line + "\n", &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->header.save, bytes);
    }
    std::string error;
    Recording::Header h = AHeader();
    // Without a save of its own the header can take the save_bytes added below; otherwise the
    // reader would complain of text and bytes together instead of the base64.
    h.save.reset();
    const std::string line = ReplayWriter::HeaderLine(h);
    // In turn: a length that is no multiple of four, a single character that carries only 6 bits
    // of a byte, padding before the last character, and a character outside the alphabet in a text
    // of proper length.
    for (const char* bad : {"AAA", "A===", "AA=A", "AAAA!AAA"}) {
        // Only one character is cut here, the closing brace, because this line has no newline yet.
        const std::string text = line.substr(0, line.size() - 1) + ",\"save_bytes\":\"" + bad + "\"}\n";
        EXPECT_FALSE(ReplayReader::Read(text, &error)) << bad;
        EXPECT_NE(error.find("not base64"), std::string::npos) << bad << ": " << error;
    }
}

// Unknown members of a command are dropped, whereas an unknown member of the header refuses the
// file. A known member of the wrong type, such as an index given as a string, is still refused.
TEST(ReplayReader, AKeptCommandReadsBackInItsCanonicalFormOnly) {
    // Members a recording does not know are left out; what it keeps is written the one way.
    const std::string text = Header() +
                             R"({"f":1,"pre":[["cmd",{"index":0,"cmd":"choose","junk":[1,2]}],)"
                             R"(["cmd",{"cmd":"advert","action":"banner","on":false,"x":1}]]})" "\n";
    std::string error;
    auto r = ReplayReader::Read(text, &error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->frames[0].pre.size(), 2u);
    // The file had the index before the command's name; the text read back puts "cmd" first and
    // has lost "junk", so two spellings of one command end up equal.
    EXPECT_EQ(r->frames[0].pre[0].text, R"({"cmd":"choose","index":0})");
    // A member that is false is still written out, not treated as absent; only the unknown "x" is
    // gone.
    EXPECT_EQ(r->frames[0].pre[1].text, R"({"cmd":"advert","action":"banner","on":false})");
}
