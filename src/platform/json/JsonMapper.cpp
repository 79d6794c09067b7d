/*
 * Holds the parts of the JSON mapping that do not depend on a record's type: reading one scalar
 * into a typed slot, writing scalars, strings and numbers as text, and wording errors with their
 * path. The header's templates walk the records and call in here for each field, through FieldSlot
 * when reading and MemberWriter when writing. Readers return false and fill error.what, while the
 * caller adds the path or lists the skipped value. Writers only append to the caller's string, so
 * a whole document grows in one buffer.
 */
#include "platform/json/JsonMapper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Returns false in every case, so a reader can set the message and fail in one statement.
bool Expected(JsonReadError& error, const char* expected, JsonValue found) {
    error.what = std::string("expected ") + expected + ", found " + json_mapper_detail::Describe(found);
    return false;
}

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, unsigned unit) {
    const char esc[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                         kHex[unit & 0xF]};
    out.append(esc, 6);
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is not well formed
// (overlong forms, surrogates and values above U+10FFFF are not well formed).
size_t DecodeUtf8(std::string_view s, size_t i, unsigned& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned b0 = byte(i);
    size_t len;
    // The smallest code point that needs this many bytes; a smaller result means an overlong form.
    unsigned min;
    // Continuation bytes (0x80 to 0xBF) cannot start a sequence, and 0xC0 and 0xC1 could only
    // start overlong ones, so they fall through to 0. So does ASCII, which AppendString handles
    // before calling.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives
        // 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90
    // 80 80 decodes to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Writes a finite double in general form: the shortest digits that read back to the same value,
// fixed notation for decimal exponents -4 to 14, otherwise d.dddE+XX with at least two exponent digits.
void AppendGeneral(std::string& out, double value) {
    char sci[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly, at most 24
    // characters for a double. The value must be finite, since "inf" and "nan" have no exponent to
    // parse below.
    auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    std::string_view text(sci, static_cast<size_t>(res.ptr - sci));  // e.g. "-1.2345e+02"
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const size_t e_pos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e_pos))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + e_pos + 1 + (text[e_pos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    if (negative) out += '-';
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // For 0.0015 the digits are 15 and the exponent is -3, so two zeros go between the
            // point and the digits.
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // An exponent of 2 means three digits before the point: 12345 becomes 123.45, while 12
            // with exponent 3 is padded to 1200.
            const size_t int_digits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= int_digits) {
                out += digits;
                out.append(int_digits - digits.size(), '0');
            } else {
                out.append(digits, 0, int_digits);
                out += '.';
                out.append(digits, int_digits, std::string::npos);
            }
        }
    } else {
        // Here 1.5e20 becomes 1.5E+20 and 0.00001 becomes 1E-05; a single digit gets no point.
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        json_mapper_detail::AppendInt(out, magnitude);
    }
}

void AppendNumberText(std::string& out, double value) {
    const size_t start = out.size();
    AppendGeneral(out, value);
    // Looks only at what was just appended, because out may already hold points or an E from
    // earlier members. So 1200 becomes 1200.0 and 1E-05 stays as it is.
    const std::string_view written(out.data() + start, out.size() - start);
    if (written.find('.') == std::string_view::npos && written.find('E') == std::string_view::npos) out += ".0";
}

}  // namespace

std::string JsonReadError::PathText(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        if (step.is_key) {
            text += "[\"" + step.text + "\"]";
        } else {
            if (!text.empty()) text += '.';
            text += step.text;
        }
    }
    return text;
}

void JsonReadError::Salvage::Skip(const std::string& why, const Step* last) {
    std::string where;
    if (last) {
        // The step is added just long enough to build the path, then removed, so the reader's
        // trail is the same after the call.
        trail.push_back(*last);
        where = PathText(trail);
        trail.pop_back();
    } else {
        where = PathText(trail);
    }
    skipped.push_back(where.empty() ? why : where + ": " + why);
}

namespace json_mapper_detail {

// Only to.kind is checked, so both slots must describe the same field of the same record type;
// otherwise the casts would read the wrong type.
void CopyScalar(const FieldSlot& from, const FieldSlot& to) {
    switch (to.kind) {
        case FieldKind::Int: *static_cast<int*>(to.target) = *static_cast<const int*>(from.target); break;
        case FieldKind::Float: *static_cast<float*>(to.target) = *static_cast<const float*>(from.target); break;
        case FieldKind::Double: *static_cast<double*>(to.target) = *static_cast<const double*>(from.target); break;
        case FieldKind::Bool: *static_cast<bool*>(to.target) = *static_cast<const bool*>(from.target); break;
        case FieldKind::String:
            *static_cast<std::string*>(to.target) = *static_cast<const std::string*>(from.target);
            break;
        case FieldKind::OptionalString:
            *static_cast<std::optional<std::string>*>(to.target) =
                *static_cast<const std::optional<std::string>*>(from.target);
            break;
        // Nothing to copy: ReadMap empties its target before it can fail, and a map field that
        // fails stays empty.
        case FieldKind::Map: break;
    }
}

std::string Describe(JsonValue value) {
    if (value.IsNull()) return "null";
    if (value.IsObject()) return "an object";
    if (value.IsArray()) return "an array";
    if (value.IsString()) return "a string";
    if (value.IsBool()) return "a boolean";
    return "a number";
}

void AddField(FieldIndex& index, const char* name) {
    // The stored number is the field's place in visiting order, the same order in which
    // SlotCollector fills its slots, so it serves as the slot's index. The map keeps a view of the
    // name, not a copy, so the name must outlive the index, as a string literal does.
    const bool fresh = index.by_name.emplace(name, static_cast<unsigned>(index.count)).second;
    // Also catches a derived record that repeats a name of its base, since both are visited into
    // one index.
    if (!fresh) {
        std::fprintf(stderr, "JsonMapper: a record declares the field \"%s\" twice\n", name);
        std::abort();
    }
    ++index.count;
}

// The limit is both the size of the slot arrays in ReadRecord and the number of bits in its
// read_ok mask, so raising it means widening the mask too.
void TooManyFields() {
    std::fprintf(stderr, "JsonMapper: a record declares more than %zu fields\n", kMaxFields);
    std::abort();
}

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, and to_chars adds no terminator.
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

bool ParseMapKey(std::string_view text, int& key) {
    if (text.empty()) return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), key);
    // The whole text must be used up: "12a", "+5" and " 5" fail, and so does 2147483648 as out of
    // range. Leading zeros pass, so "007" and "7" are the same key and ReadMap reports the second
    // as a repeat. On failure key may already have changed.
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Writes the target only on success, so a failed read leaves the field's earlier value for
// ReadRecord to keep or replace with the fallback.
bool ReadScalar(const FieldSlot& slot, JsonValue value, JsonReadError& error) {
    switch (slot.kind) {
        case FieldKind::Int:
            if (value.IsInt()) {
                *static_cast<int*>(slot.target) = value.AsInt();
                return true;
            }
            if (value.IsNumber()) {
                error.what = value.IsIntegral() ? "expected an integer, found a number outside the 32-bit range"
                                                : "expected an integer, found a decimal number";
                return false;
            }
            return Expected(error, "an integer", value);
        case FieldKind::Float: {
            if (!value.IsNumber()) return Expected(error, "a number", value);
            const double wide = value.AsDouble();
            const float narrow = static_cast<float>(wide);
            // A value such as 1e39 turns into infinity when narrowed and is refused. One too small
            // for a float passes and is rounded towards zero.
            if (std::isinf(narrow) && !std::isinf(wide)) {
                error.what = "expected a number, found one outside the float range";
                return false;
            }
            *static_cast<float*>(slot.target) = narrow;
            return true;
        }
        case FieldKind::Double:
            if (!value.IsNumber()) return Expected(error, "a number", value);
            *static_cast<double*>(slot.target) = value.AsDouble();
            return true;
        case FieldKind::Bool:
            if (!value.IsBool()) return Expected(error, "a boolean", value);
            *static_cast<bool*>(slot.target) = value.AsBool();
            return true;
        case FieldKind::String:
            if (value.IsString()) {
                *static_cast<std::string*>(slot.target) = value.AsString();
                return true;
            }
            if (value.IsNull()) {
                // Null and "" end up the same here, so a null text field is written back as ""; an
                // optional text keeps the difference.
                static_cast<std::string*>(slot.target)->clear();
                return true;
            }
            return Expected(error, "a string", value);
        case FieldKind::OptionalString:
            if (value.IsString()) {
                *static_cast<std::optional<std::string>*>(slot.target) = value.AsString();
                return true;
            }
            if (value.IsNull()) {
                static_cast<std::optional<std::string>*>(slot.target)->reset();
                return true;
            }
            return Expected(error, "a string or null", value);
        case FieldKind::Map:
            break;
    }
    // ReadRecord sends map fields to their map_reader, so getting here means a caller skipped that
    // choice.
    error.what = "internal: a map field reached the scalar reader";
    return false;
}

// Must run once before each value: it places the comma that separates members, and first tells it
// when none is due.
void MemberWriter::Key(const char* name) {
    if (!first) out += ',';
    first = false;
    JsonMapper::AppendString(out, name);
    out += ':';
}

void MemberWriter::operator()(const char* name, int& f) {
    Key(name);
    AppendInt(out, f);
}

void MemberWriter::operator()(const char* name, float& f) {
    Key(name);
    JsonMapper::AppendFloat(out, f);
}

void MemberWriter::operator()(const char* name, double& f) {
    Key(name);
    JsonMapper::AppendDouble(out, f);
}

void MemberWriter::operator()(const char* name, bool& f) {
    Key(name);
    out += f ? "true" : "false";
}

void MemberWriter::operator()(const char* name, std::string& f) {
    Key(name);
    JsonMapper::AppendString(out, f);
}

void MemberWriter::operator()(const char* name, std::optional<std::string>& f) {
    Key(name);
    // ReadScalar turns this null back into an absent value, so an optional survives writing and
    // reading.
    if (f)
        JsonMapper::AppendString(out, *f);
    else
        out += "null";
}

}  // namespace json_mapper_detail

std::string JsonMapper::Message(std::string_view what, const JsonReadError& error) {
    std::string message(what);
    const std::string path = error.PathText();
    if (!path.empty()) message += ": " + path;
    message += ": " + error.what;
    return message;
}

void JsonMapper::AppendString(std::string& out, std::string_view utf8) {
    out += '"';
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of characters written as they are go out in one piece.
        size_t run = i;
        while (run < utf8.size()) {
            const unsigned char c = static_cast<unsigned char>(utf8[run]);
            // The run stops at whatever needs an escape: control characters, quotes, backslashes,
            // 0x7F and all bytes of non-ASCII text.
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(utf8.data() + i, run - i);
        i = run;
        // The text may end with a plain run, and there is no byte to escape then.
        if (i == utf8.size()) break;

        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\f': out += "\\f"; break;
                case '\r': out += "\\r"; break;
                default: AppendUnit(out, c); break;  // other control characters and 0x7F
            }
            ++i;
            continue;
        }
        unsigned cp = 0;
        const size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            // A byte that is not part of well-formed UTF-8 cannot be carried by JSON text: it is
            // written as the replacement character so the file stays readable.
            AppendUnit(out, 0xFFFD);
            // Moves on by one byte only, so decoding can resume at the next valid character. A
            // three-byte sequence cut to E2 82 therefore gives two replacement characters.
            ++i;
            continue;
        }
        if (cp <= 0xFFFF) {
            AppendUnit(out, cp);
        } else {
            // Code points above 0xFFFF need a surrogate pair: for U+1F600, v is 0xF600, its upper
            // bits give D83D and its lower ten bits DE00.
            const unsigned v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        }
        i += len;
    }
    out += '"';
}

void JsonMapper::AppendFloat(std::string& out, float value) {
    // An infinity becomes the largest float, not the largest double, because ReadScalar refuses a
    // number beyond the float range and the field could not be read back.
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; the nearest finite value keeps the file readable.
        AppendDouble(out, std::isnan(value) ? 0.0 : std::copysign(double(std::numeric_limits<float>::max()), value));
        return;
    }
    // The float's own shortest text, read as a double: 0.1f is written as 0.1, not 0.10000000149011612.
    char buf[32];
    // value must still be a float here: this overload looks for the shortest text that identifies
    // a float, which is what drops the extra digits.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double wide = 0;
    std::from_chars(buf, res.ptr, wide);
    AppendNumberText(out, wide);
}

void JsonMapper::AppendDouble(std::string& out, double value) {
    // copysign keeps the direction of an infinity, so minus infinity becomes the lowest finite
    // double. The replacement comes before AppendNumberText, which needs a finite value.
    if (!std::isfinite(value)) value = std::isnan(value) ? 0.0 : std::copysign(std::numeric_limits<double>::max(), value);
    AppendNumberText(out, value);
}
