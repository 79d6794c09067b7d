#include "platform/json/JsonValue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {
using Node = rapidjson::Value;
const Node& Null() {
    static const Node null_node;
    return null_node;
}
const Node& N(const void* p) { return p ? *static_cast<const Node*>(p) : Null(); }
}  // namespace

bool JsonValue::IsNull() const { return N(node_).IsNull(); }
bool JsonValue::IsObject() const { return N(node_).IsObject(); }
bool JsonValue::IsArray() const { return N(node_).IsArray(); }
bool JsonValue::IsString() const { return N(node_).IsString(); }
bool JsonValue::IsBool() const { return N(node_).IsBool(); }
bool JsonValue::IsNumber() const { return N(node_).IsNumber(); }
bool JsonValue::IsInt() const { return N(node_).IsInt(); }
bool JsonValue::IsInt64() const { return N(node_).IsInt64(); }
bool JsonValue::IsIntegral() const { return N(node_).IsInt64() || N(node_).IsUint64(); }

size_t JsonValue::Size() const {
    const Node& n = N(node_);
    if (n.IsArray()) return n.Size();
    if (n.IsObject()) return n.MemberCount();
    return 0;
}

JsonValue JsonValue::operator[](size_t index) const {
    const Node& n = N(node_);
    if (!n.IsArray() || index >= n.Size()) return JsonValue();
    return JsonValue(&n[static_cast<rapidjson::SizeType>(index)]);
}

JsonValue JsonValue::Get(std::string_view key) const {
    const Node& n = N(node_);
    if (!n.IsObject()) return JsonValue();
    auto it = n.FindMember(Node(rapidjson::StringRef(key.data(), key.size())));
    if (it == n.MemberEnd()) return JsonValue();
    return JsonValue(&it->value);
}

bool JsonValue::Has(std::string_view key) const {
    const Node& n = N(node_);
    return n.IsObject() && n.FindMember(Node(rapidjson::StringRef(key.data(), key.size()))) != n.MemberEnd();
}

std::string_view JsonValue::MemberName(size_t index) const {
    const Node& n = N(node_);
    if (!n.IsObject() || index >= n.MemberCount()) return {};
    const Node& name = (n.MemberBegin() + index)->name;
    return {name.GetString(), name.GetStringLength()};
}

JsonValue JsonValue::MemberValue(size_t index) const {
    const Node& n = N(node_);
    if (!n.IsObject() || index >= n.MemberCount()) return JsonValue();
    return JsonValue(&(n.MemberBegin() + index)->value);
}

void JsonValue::ForEachMember(const std::function<void(std::string_view, JsonValue)>& fn) const {
    const Node& n = N(node_);
    if (!n.IsObject()) return;
    for (auto it = n.MemberBegin(); it != n.MemberEnd(); ++it)
        fn({it->name.GetString(), it->name.GetStringLength()}, JsonValue(&it->value));
}

int JsonValue::AsInt(int fallback) const {
    const Node& n = N(node_);
    if (n.IsInt()) return n.GetInt();
    if (n.IsNumber()) return static_cast<int>(n.GetDouble());
    return fallback;
}

int64_t JsonValue::AsInt64(int64_t fallback) const {
    const Node& n = N(node_);
    if (n.IsInt64()) return n.GetInt64();
    if (n.IsNumber()) return static_cast<int64_t>(n.GetDouble());
    return fallback;
}

double JsonValue::AsDouble(double fallback) const {
    const Node& n = N(node_);
    return n.IsNumber() ? n.GetDouble() : fallback;
}

bool JsonValue::AsBool(bool fallback) const {
    const Node& n = N(node_);
    return n.IsBool() ? n.GetBool() : fallback;
}

std::string_view JsonValue::AsStringView(std::string_view fallback) const {
    const Node& n = N(node_);
    return n.IsString() ? std::string_view(n.GetString(), n.GetStringLength()) : fallback;
}

const char* JsonValue::KindName() const {
    const Node& n = N(node_);
    if (n.IsNull()) return "null";
    if (n.IsObject()) return "object";
    if (n.IsArray()) return "array";
    if (n.IsString()) return "string";
    if (n.IsBool()) return "bool";
    return "number";
}

struct JsonDocument::Impl {
    rapidjson::Document doc;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

namespace {
// What the parser must know of a text before it starts, found in one pass over it (only what lies
// outside strings counts):
// - too_deep_at: the offset at which arrays and objects nest deeper than the limit, npos when they
//   stay within it. Up to a syntax error this sees the text exactly as the parser does, so the
//   parser never goes deeper than the limit.
// - far_zero: a number whose digits are all zeros and which lies beyond the parser's fast path (an
//   exponent, or more digits than a double holds). RapidJSON's exact path takes such a zero apart as
//   a significand of 0, which it cannot normalise; zero reads exactly without that path, so such
//   texts are read the plain way.
struct TextScan {
    size_t too_deep_at = std::string_view::npos;
    bool far_zero = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the number token that starts at `i` exactly as far as JSON's number grammar (and so the
// parser) takes it: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?. Whatever follows is not
// part of it, even if it looks like more of a number ("0.0.1" is the number "0.0" and then garbage).
// Returns the offset just past the token and says whether it is a zero far from the fast path.
size_t ScanNumber(std::string_view text, size_t i, bool& far_zero) {
    size_t j = i;
    if (j < text.size() && text[j] == '-') ++j;
    size_t digits = 0;
    bool nonzero = false;
    auto take_digits = [&] {
        while (j < text.size() && IsDigit(text[j])) {
            nonzero = nonzero || text[j] != '0';
            ++digits;
            ++j;
        }
    };
    if (j < text.size() && text[j] == '0') {
        ++digits;
        ++j;
    } else {
        take_digits();
    }
    if (digits == 0) return j;  // a lone minus: a syntax error the parser reports
    if (j + 1 < text.size() && text[j] == '.' && IsDigit(text[j + 1])) {
        ++j;
        take_digits();
    }
    bool exponent = false;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && IsDigit(text[k])) {
            exponent = true;
            while (k < text.size() && IsDigit(text[k])) ++k;
            j = k;
        }
    }
    if (!nonzero && (exponent || digits > 17)) far_zero = true;
    return j;
}

TextScan Scan(std::string_view text) {
    TextScan scan;
    size_t depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonDocument::kMaxDepth) {
                scan.too_deep_at = i;
                return scan;
            }
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        } else if (c == '-' || IsDigit(c)) {
            // The exponent's own digits belong to the token, so they are never a number of their own.
            i = ScanNumber(text, i, scan.far_zero) - 1;
        }
    }
    return scan;
}
}  // namespace

std::shared_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
    // A whole UTF-8 byte-order mark is skipped here. The library would also skip any of its three
    // bytes on its own, one by one, so a cut or doubled mark would read as a valid text; no JSON
    // text starts with one of those bytes, so what is left must not either.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    size_t skipped = 0;
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
        skipped = kBom.size();
    }
    if (!text.empty() && kBom.find(text.front()) != std::string_view::npos) {
        if (error) *error = "broken byte-order mark at offset " + std::to_string(skipped);
        return nullptr;
    }
    const TextScan scan = Scan(text);
    if (scan.too_deep_at != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at offset " +
                     std::to_string(skipped + scan.too_deep_at);
        return nullptr;
    }
    std::shared_ptr<JsonDocument> doc(new JsonDocument());
    // The full-precision flag keeps doubles exact; the save and the tables must read back bit for bit.
    // The iterative parser keeps its work on the heap, so no text can run it out of stack.
    if (scan.far_zero)
        doc->impl_->doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    else
        doc->impl_->doc.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(text.data(),
                                                                                                 text.size());
    if (doc->impl_->doc.HasParseError()) {
        if (error) {
            *error = std::string(rapidjson::GetParseError_En(doc->impl_->doc.GetParseError())) + " at offset " +
                     std::to_string(skipped + doc->impl_->doc.GetErrorOffset());
        }
        return nullptr;
    }
    return doc;
}

JsonValue JsonDocument::Root() const { return JsonValue(static_cast<const rapidjson::Value*>(&impl_->doc)); }
