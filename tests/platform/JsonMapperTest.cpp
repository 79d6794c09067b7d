/*
 * Pins JsonMapper in both directions: the exact text it writes, the values it reads back and the
 * messages for input it refuses. A record lists its fields once, in a Visit template that hands
 * each key and a reference to a visitor, and both writing and reading go through that list. Str,
 * Flt and Dbl run a single append function so one value's text can be compared, while most reading
 * goes through Read, which labels errors "probe". Two tests parse with JsonDocument themselves,
 * one to read into a record that already holds values and one to look at parsed numbers without
 * the mapper.
 */
#include "platform/json/JsonMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// A small record of every supported field kind, nested one level through a map.
struct Entry {
    // The initial values are part of what is tested: a key absent from the text leaves them in
    // place. The declaration order matters too, since the tests fill entries positionally, as in
    // Entry{1002, 3, true}.
    int id = 0;
    int level = 0;
    bool on = false;
    // The order of the calls is the order of the keys in the written text, and the key strings
    // also appear in error paths such as items["7"].level.
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("level", level);
        v("on", on);
    }
    bool operator==(const Entry&) const = default;
};

struct Probe {
    // Optional so that null and "" stay distinct: an empty optional is written as null, an engaged
    // empty string as "". The plain text field below has no such state and reads null as "".
    std::optional<std::string> title;
    std::string text;
    int count = 0;
    float ratio = 0;
    double exact = 0;
    bool flag = false;
    // JSON object keys are strings, so the int keys are written in quotes and parsed back when
    // read.
    OrderedMap<int, Entry> items;
    template <class V>
    void Visit(V& v) {
        v("title", title);
        v("text", text);
        v("count", count);
        v("ratio", ratio);
        v("exact", exact);
        v("flag", flag);
        v("items", items);
    }
    // Compares member by member, the map included, so one check covers a whole record. Floats
    // compare by value here, which is why the bit-for-bit test uses memcmp instead.
    bool operator==(const Probe&) const = default;
};

std::string Str(std::string_view utf8) {
    std::string out;
    JsonMapper::AppendString(out, utf8);
    return out;
}
std::string Flt(float f) {
    std::string out;
    JsonMapper::AppendFloat(out, f);
    return out;
}
std::string Dbl(double d) {
    std::string out;
    JsonMapper::AppendDouble(out, d);
    return out;
}

// Starts from a fresh Probe, so whatever the text leaves out has its initial value. The second
// argument becomes the prefix of each error message.
JsonResult<Probe> Read(std::string_view text) { return JsonMapper::FromJson<Probe>(text, "probe"); }

TEST(JsonMapperTest, WritesARecordCompactlyInFieldOrder) {
    Probe p;
    p.title = std::nullopt;
    p.text = "hi";
    p.count = -7;
    p.ratio = 0.1f;
    p.exact = 2;
    p.flag = true;
    // 1002 goes in before 1001, so the expected text shows that entries keep insertion order and
    // are not sorted by key.
    p.items.Add(1002, Entry{1002, 3, true});
    p.items.Add(1001, Entry{1001, 0, false});
    EXPECT_EQ(JsonMapper::ToJson(p),
              R"({"title":null,"text":"hi","count":-7,"ratio":0.1,"exact":2.0,"flag":true,)"
              R"("items":{"1002":{"id":1002,"level":3,"on":true},"1001":{"id":1001,"level":0,"on":false}}})");
    p.items.Clear();
    // Assigning "" engages the optional, so the title is now written as "" and no longer as null.
    p.title = "";
    EXPECT_EQ(JsonMapper::ToJson(p),
              R"({"title":"","text":"hi","count":-7,"ratio":0.1,"exact":2.0,"flag":true,"items":{}})");
}

TEST(JsonMapperTest, EscapesStringsToPlainAscii) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"plain text 0-9 ~{}/", R"("plain text 0-9 ~{}/")"},
        {"say \"hi\" \\ back", R"("say \"hi\" \\ back")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\x01\x1B\x1F", R"("\u0001\u001B\u001F")"},
        {"\x7F", R"("\u007F")"},
        {"caf\xC3\xA9", R"("caf\u00E9")"},                           // U+00E9, upper-case hex
        {"\xE5\x8B\x87\xE8\x80\x85", R"("\u52C7\u8005")"},           // 勇者
        {"\xEF\xBC\x9B", R"("\uFF1B")"},                             // full-width semicolon
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},                   // U+1F600 as a surrogate pair
        {"\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},                   // U+10FFFF
        // Bytes that are not well-formed UTF-8 each become U+FFFD; the text around them is kept.
        {"a\xFF" "b", R"("a\uFFFDb")"},
        {"\xE5\x8B", R"("\uFFFD\uFFFD")"},                           // cut short
        {"\xC0\xAF", R"("\uFFFD\uFFFD")"},                           // overlong "/"
        {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},                 // an encoded surrogate
        {"\xF4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"},       // above U+10FFFF
    };
    for (const Case& c : cases) {
        const std::string written = Str(c.in);
        EXPECT_EQ(written, c.out) << "input bytes: " << c.in.size();
        // Holds whatever the table expects: output is printable ASCII only, which is why 0x7F has
        // to be escaped although it is below 0x80.
        for (unsigned char ch : written) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << written;
    }
}

TEST(JsonMapperTest, WrittenTextsReadBackUnchanged) {
    // The second text is six bytes long, counting the zero byte, hence the length argument. Each
    // text passes through both the optional and the plain string field.
    for (const std::string& text : {std::string("say \"hi\" \\ back\b\t\n\f\r/"), std::string("a\0\x01\x7F z", 6),
                                   std::string("\xE5\x8B\x87\xE8\x80\x85 \xF0\x9F\x98\x80 caf\xC3\xA9")}) {
        Probe p;
        p.title = text;
        p.text = text;
        auto back = Read(JsonMapper::ToJson(p));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value().title, text);
        EXPECT_EQ(back.value().text, text);
    }
}

TEST(JsonMapperTest, WritesFloatsThroughTheirShortestText) {
    struct Case {
        float in;
        const char* out;
    };
    // Whole numbers get ".0" so they still look like decimals. Plain notation runs from 0.0001 up
    // to below 1e15; outside that the exponent form takes over, with a sign and at least two
    // digits. Infinity is written with the digits of the largest float widened to double, so its
    // text differs from that of max() although both narrow to the same float.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-2.5f, "-2.5"},
        {123.456f, "123.456"},
        {16777216.0f, "16777216.0"},
        {123456789.0f, "123456792.0"},  // the float nearest is 123456792, whose text is exact
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e14f, "100000000000000.0"},
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {1.5e-7f, "1.5E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        // No NaN or infinity in JSON: the nearest finite value keeps the file readable.
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {std::numeric_limits<float>::infinity(), "3.4028234663852886E+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028234663852886E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(Flt(c.in), c.out) << c.out;
}

TEST(JsonMapperTest, WritesDoublesInGeneralForm) {
    EXPECT_EQ(Dbl(0.1), "0.1");
    EXPECT_EQ(Dbl(123), "123.0");
    EXPECT_EQ(Dbl(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(Dbl(1e100), "1E+100");
    EXPECT_EQ(Dbl(-4.5e-300), "-4.5E-300");
    EXPECT_EQ(Dbl(std::numeric_limits<double>::infinity()), "1.7976931348623157E+308");
}

TEST(JsonMapperTest, FloatsAndDoublesReadBackBitForBit) {
    // The largest float is written as 3.4028235E+38, which as a double lies slightly above it, so
    // the reader's range check must allow values that round down to the limit.
    const float floats[] = {0.1f, -1.25f, 3.14159274f, 1e-30f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), 123456789.0f, 1e15f};
    for (float f : floats) {
        Probe p;
        p.ratio = f;
        // Dividing by three in double precision fills the low digits, so text cut to float
        // precision would not read back equal.
        p.exact = static_cast<double>(f) / 3.0;
        auto back = Read(JsonMapper::ToJson(p));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(std::memcmp(&back.value().ratio, &f, sizeof f), 0) << Flt(f);
        EXPECT_EQ(back.value().exact, p.exact) << Dbl(p.exact);
    }
}

TEST(JsonMapperTest, AcceptsAnyNumberForAFloatField) {
    // Float fields take numbers without a decimal point. The reverse does not hold: an integer
    // field refuses 2.0.
    auto r = Read(R"({"ratio":3,"exact":-2})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.value().ratio, 3.0f);
    EXPECT_EQ(r.value().exact, -2.0);
    r = Read(R"({"ratio":0.30000001192092896})");  // a double that narrows to 0.3f
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.value().ratio, 0.3f);
}

TEST(JsonMapperTest, MissingKeysKeepTheFreshValueAndUnknownKeysAreSkipped) {
    // Unknown keys appear both at the top and inside an entry, and their values are skipped whole,
    // nested content included. Entry 5 names only its id, so level and on stay at 0 and false.
    auto r = Read(R"({"unknown":[1,{"x":null}],"count":4,"items":{"5":{"id":5,"extra":"x"}},"more":{}})");
    ASSERT_TRUE(r) << r.error();
    Probe expected;
    expected.count = 4;
    expected.items.Add(5, Entry{5, 0, false});
    EXPECT_EQ(r.value(), expected);
    EXPECT_FALSE(r.value().title.has_value());
}

TEST(JsonMapperTest, NullReadsAsEmptyTextAndEmptyMap) {
    // These are also the initial values, so what the test shows is that null is accepted for these
    // three kinds; an integer field or a map entry refuses it.
    auto r = Read(R"({"title":null,"text":null,"items":null})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_FALSE(r.value().title.has_value());
    EXPECT_EQ(r.value().text, "");
    EXPECT_TRUE(r.value().items.Empty());
}

TEST(JsonMapperTest, MapKeysReadBackAsIntegersInFileOrder) {
    // The ids differ from the keys on purpose: the map key comes from the member name, not from
    // the entry's own id. An empty object still makes an entry, with initial values.
    auto r = Read(R"({"items":{"1002":{"id":2},"-5":{"id":-5},"1001":{"id":1},"0":{}}})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.value().items.Keys(), (std::vector<int>{1002, -5, 1001, 0}));
    EXPECT_EQ(r.value().items.Find(1001)->id, 1);
}

TEST(JsonMapperTest, RejectsValuesOfTheWrongKindWithThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message is built from the label, the path and the mismatch; a map key is shown in brackets
    // and a field inside it follows a dot. The range cases sit one past the limits, -2147483649
    // for a value and 2147483648 for a key. Keys must be bare integers without a plus sign, space
    // or fraction, and a repeated key is an error, so no entry silently replaces another.
    const Case cases[] = {
        {R"({"count":"5"})", "probe: count: expected an integer, found a string"},
        {R"({"count":1.5})", "probe: count: expected an integer, found a decimal number"},
        {R"({"count":2.0})", "probe: count: expected an integer, found a decimal number"},
        {R"({"count":3000000000})", "probe: count: expected an integer, found a number outside the 32-bit range"},
        {R"({"count":-2147483649})", "probe: count: expected an integer, found a number outside the 32-bit range"},
        {R"({"count":null})", "probe: count: expected an integer, found null"},
        {R"({"count":true})", "probe: count: expected an integer, found a boolean"},
        {R"({"flag":1})", "probe: flag: expected a boolean, found a number"},
        {R"({"text":5})", "probe: text: expected a string, found a number"},
        {R"({"text":["a"]})", "probe: text: expected a string, found an array"},
        {R"({"title":false})", "probe: title: expected a string or null, found a boolean"},
        {R"({"ratio":"0.5"})", "probe: ratio: expected a number, found a string"},
        {R"({"ratio":1e39})", "probe: ratio: expected a number, found one outside the float range"},
        {R"({"exact":{}})", "probe: exact: expected a number, found an object"},
        {R"({"items":[]})", "probe: items: expected an object, found an array"},
        {R"({"items":{"7":5}})", R"(probe: items["7"]: expected an object, found a number)"},
        {R"({"items":{"7":null}})", R"(probe: items["7"]: expected an object, found null)"},
        {R"({"items":{"7":{"level":"2"}}})", R"(probe: items["7"].level: expected an integer, found a string)"},
        {R"({"items":{"abc":{}}})", R"(probe: items: map key "abc" is not a 32-bit integer)"},
        {R"({"items":{"":{}}})", R"(probe: items: map key "" is not a 32-bit integer)"},
        {R"({"items":{"1.5":{}}})", R"(probe: items: map key "1.5" is not a 32-bit integer)"},
        {R"({"items":{" 1":{}}})", R"(probe: items: map key " 1" is not a 32-bit integer)"},
        {R"({"items":{"+1":{}}})", R"(probe: items: map key "+1" is not a 32-bit integer)"},
        {R"({"items":{"2147483648":{}}})", R"(probe: items: map key "2147483648" is not a 32-bit integer)"},
        {R"({"items":{"7":{},"7":{}}})", R"(probe: items: map key "7" appears twice)"},
        {R"([])", "probe: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        auto r = Read(c.json);
        ASSERT_FALSE(r) << c.json;
        EXPECT_EQ(r.error(), c.message) << c.json;
    }
}

TEST(JsonMapperTest, RejectsTextThatIsNotJson) {
    // Strict JSON only: trailing commas, text after the value, single quotes and NaN are all
    // refused.
    for (const char* text : {"", "{", R"({"count":1,})", R"({"count":1} x)", "{'count':1}", R"({"ratio":NaN})"}) {
        auto r = Read(text);
        ASSERT_FALSE(r) << text;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the parser's own wording open.
        EXPECT_EQ(r.error().rfind("probe: not valid JSON: ", 0), 0u) << r.error();
    }
}

TEST(JsonMapperTest, OnlyAWholeByteOrderMarkIsSkipped) {
    // At most one mark is skipped. A second one is left as content and fails to parse, and a mark
    // alone leaves an empty text, which is not JSON.
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"\xEF\xBB\xBF{\"count\":1}", true},
        {"{\"count\":1}", true},
        {"\xEF\xBB{\"count\":1}", false},
        {"\xEF{\"count\":1}", false},
        {"\xBB\xBF{\"count\":1}", false},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{\"count\":1}", false},
        {"\xEF\xBB\xBF", false},
    };
    for (const auto& c : cases) {
        auto r = Read(c.text);
        EXPECT_EQ(static_cast<bool>(r), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(r.value().count, 1);
        }
    }
}

// ReadInto works on an existing record, unlike FromJson, so it shows what happens to old values:
// the map drops entry 1 and does not merge it with entry 2.
TEST(JsonMapperTest, AFieldReadReplacesTheWholeMap) {
    Probe p;
    p.items.Add(1, Entry{1, 1, true});
    p.count = 9;
    auto doc = JsonDocument::Parse(R"({"items":{"2":{"id":2}}})");
    ASSERT_TRUE(doc);
    JsonReadError error;
    ASSERT_TRUE(JsonMapper::ReadInto(doc->Root(), p, error)) << error.what;
    EXPECT_EQ(p.items.Keys(), (std::vector<int>{2}));
    EXPECT_EQ(p.count, 9);  // absent from the text, so left as it was
}

}  // namespace

TEST(JsonMapperTest, ZerosWrittenFarFromTheFastPathReadAsZeroAndNeighboursStayExact) {
    // A zero with a large exponent or very many digits once went down the library's exact path as a
    // significand of 0 (undefined behaviour, found by fuzzing the save reader).
    for (const char* text : {"[0e95, 0.1]", "[-0.0E-400, 0.1]", "[0.000000000000000000000000000000, 0.1]",
                             "{\"a\":\"0e95\",\"b\":0.1}"}) {
        auto doc = JsonDocument::Parse(text);
        ASSERT_TRUE(doc) << text;
        const JsonValue root = doc->Root();
        if (root.IsArray()) {
            // Equality treats 0.0 and -0.0 alike, so the sign of the zero is not checked. The 0.1
            // after it shows that handling the zero leaves the following number exact.
            EXPECT_EQ(root[0].AsDouble(), 0.0) << text;
            EXPECT_EQ(root[1].AsDouble(), 0.1) << text;
        } else {
            // Characters that look like a far zero inside a string are text and must come back
            // untouched.
            EXPECT_EQ(root.Get("a").AsString(), "0e95");
            EXPECT_EQ(root.Get("b").AsDouble(), 0.1);
        }
    }
    // A number ends where JSON's grammar ends it: what follows a far zero ("0.000…0" then ".1", or a
    // second exponent) must not make the scan take it for a nonzero number. Under the sanitizer these
    // once reached the library's undefined behaviour before it reported the syntax error.
    const std::string zeros(40, '0');
    // In the third text the 1 after the forty zeros belongs to the number, making it -1e-41, and
    // the error is the lone point behind it. In the others the number is a zero and the error
    // follows directly.
    for (const std::string& text : {"{\"a\":0." + zeros + ".1}", "[0." + zeros + "e1e1]", "[-0." + zeros + "1.]",
                                    "[0." + zeros + "-1]", "[0." + zeros + "x1]"}) {
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(text, &error)) << text;
        EXPECT_NE(error.find("at offset"), std::string::npos) << text;
    }
    // Long numbers that are not zero still take the exact path.
    auto exact = JsonDocument::Parse("[2.2250738585072011e-308]");
    // This value lies almost midway between the largest subnormal double and the smallest normal
    // one, so approximate arithmetic cannot settle which way it rounds.
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->Root()[0].AsDouble(), 2.2250738585072011e-308);
}
