#pragma once
// JsonMapper maps the game's records to JSON text and back by field name. The table reader fills
// configuration rows with it, and the save manager writes and reads the save record with it.
//
// A record declares its fields once, in file order, and every direction of the mapping visits them:
//
//     template <class V> void Visit(V& v) { v("id", id); v("num", num); }
//
// A derived record lists its own fields first and then calls `Base::Visit(v)`. Field types:
// int (32-bit), float, double, bool, std::string, std::optional<std::string> and
// OrderedMap<int, Record> where Record declares its fields the same way. Writing never changes the
// record even though Visit is not const.
//
// Writing is compact ASCII JSON: keys in field order, maps as objects keyed by the decimal text of
// the integer key in the map's order, null for an absent optional text, and strings escaped so that
// only 0x20..0x7E appear as themselves (upper-case \uXXXX for everything else, surrogate pairs above
// U+FFFF); a byte that is not well-formed UTF-8 is written as U+FFFD. A float is written through its
// shortest decimal text read as a double, so 0.1f is written as 0.1; numbers use fixed notation for
// decimal exponents -4 to 14 and d.dddE+XX otherwise, with ".0" added when neither "." nor "E"
// appears. JSON has no NaN or infinity: NaN is written as 0.0, infinities as the largest finite value.
//
// Reading matches keys by name and skips keys that name no field; a missing key leaves the field as
// it was. A value of the wrong kind, a fraction or out-of-range number for an integer, or a map key
// that is not a decimal 32-bit integer is an error naming the path to the value. A null is read as
// the empty text for a text field and as the empty map for a map field; null is an error elsewhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json/JsonResult.h"
#include "platform/json/JsonValue.h"
#include "platform/util/OrderedMap.h"

// Where a read failed and why. `path` runs from the outermost field to the innermost value.
struct JsonReadError {
    struct Step {
        std::string text;
        bool is_key = false;  // a map key rather than a field name
    };
    std::vector<Step> path;
    std::string what;

    // Set for a salvaging read: a value that does not fit is left out and listed, and the read goes
    // on. Only a value that is not an object where a record must be ends it.
    struct Salvage {
        std::vector<Step> trail;           // the fields and keys the reader is inside, outermost first
        std::vector<std::string> skipped;  // "path: why" of every value left out, in file order

        // Lists the problem at the current place, or one step further in.
        void Skip(const std::string& why, const Step* last = nullptr);
    };
    Salvage* salvage = nullptr;

    // The path as `field.field["key"].field`; empty for the top-level value.
    std::string PathText() const { return PathText(path); }
    static std::string PathText(const std::vector<Step>& steps);
};


namespace json_mapper_detail {

enum class FieldKind : unsigned char { Int, Float, Double, Bool, String, OptionalString, Map };

// Reads an object of records into an OrderedMap<int, Record>; one instantiation per record type.
using MapReader = bool (*)(JsonValue value, void* map, JsonReadError& error);

// Left uninitialised on purpose: a record's slots are filled before they are read.
struct FieldSlot {
    const char* name;
    FieldKind kind;
    void* target;
    MapReader map_reader;
};

// The most fields one record may declare.
inline constexpr size_t kMaxFields = 64;

struct FieldIndex {
    std::unordered_map<std::string_view, unsigned> by_name;
    size_t count = 0;
};

// Non-template pieces, in JsonMapper.cpp.
bool ReadScalar(const FieldSlot& slot, JsonValue value, JsonReadError& error);
// Copies a scalar field's value between two records of one type (a salvaged value's fallback).
void CopyScalar(const FieldSlot& from, const FieldSlot& to);
bool ParseMapKey(std::string_view text, int& key);
void AddField(FieldIndex& index, const char* name);
[[noreturn]] void TooManyFields();
void AppendInt(std::string& out, int value);
// "a number", "an object", "null": the kind of a value as messages name it.
std::string Describe(JsonValue value);

// `fallback`, for a salvaging read: where a value of the record is left out, the field takes the
// fallback's value instead of keeping its own (maps are left empty).
template <class T>
bool ReadRecord(JsonValue value, T& record, JsonReadError& error, const T* fallback = nullptr);

template <class R>
bool ReadMap(JsonValue value, void* target, JsonReadError& error);

// Collects the field names of a record type once.
struct NameCollector {
    FieldIndex index;
    template <class F>
    void operator()(const char* name, F&) {
        AddField(index, name);
    }
};

template <class T>
const FieldIndex& IndexOf() {
    static const FieldIndex index = [] {
        T probe{};
        NameCollector names;
        probe.Visit(names);
        if (names.index.count > kMaxFields) TooManyFields();
        return std::move(names.index);
    }();
    return index;
}

// Collects where each field of one record lives, in declaration order.
struct SlotCollector {
    FieldSlot* slots;
    size_t count = 0;

    void Add(const char* name, FieldKind kind, void* target, MapReader reader = nullptr) {
        slots[count++] = FieldSlot{name, kind, target, reader};
    }
    void operator()(const char* name, int& f) { Add(name, FieldKind::Int, &f); }
    void operator()(const char* name, float& f) { Add(name, FieldKind::Float, &f); }
    void operator()(const char* name, double& f) { Add(name, FieldKind::Double, &f); }
    void operator()(const char* name, bool& f) { Add(name, FieldKind::Bool, &f); }
    void operator()(const char* name, std::string& f) { Add(name, FieldKind::String, &f); }
    void operator()(const char* name, std::optional<std::string>& f) { Add(name, FieldKind::OptionalString, &f); }
    template <class R>
    void operator()(const char* name, OrderedMap<int, R>& f) {
        Add(name, FieldKind::Map, &f, &ReadMap<R>);
    }
};

template <class T>
bool ReadRecord(JsonValue value, T& record, JsonReadError& error, const T* fallback) {
    if (!value.IsObject()) {
        error.what = "expected an object, found " + Describe(value);
        return false;
    }
    const FieldIndex& index = IndexOf<T>();
    FieldSlot slots[kMaxFields];
    SlotCollector collector{slots};
    record.Visit(collector);
    FieldSlot fallback_slots[kMaxFields];
    if (fallback) {
        SlotCollector fallback_collector{fallback_slots};
        // Only read from: Visit is shared with the readers and so is not const.
        const_cast<T*>(fallback)->Visit(fallback_collector);
    }
    JsonReadError::Salvage* salvage = error.salvage;
    uint64_t read_ok = 0;  // fields that read once already (a repeated key that fails keeps them)

    const size_t members = value.Size();
    for (size_t i = 0; i < members; ++i) {
        auto found = index.by_name.find(value.MemberName(i));
        if (found == index.by_name.end()) continue;
        const unsigned at = found->second;
        const FieldSlot& slot = slots[at];
        const JsonValue member = value.MemberValue(i);
        if (salvage) salvage->trail.push_back(JsonReadError::Step{slot.name, false});
        const bool ok = slot.kind == FieldKind::Map ? slot.map_reader(member, slot.target, error)
                                                    : ReadScalar(slot, member, error);
        if (salvage) salvage->trail.pop_back();
        if (ok) {
            read_ok |= uint64_t{1} << at;
            continue;
        }
        if (!salvage) {
            error.path.insert(error.path.begin(), JsonReadError::Step{slot.name, false});
            return false;
        }
        const JsonReadError::Step step{slot.name, false};
        salvage->Skip(error.what, &step);
        error.what.clear();
        if (fallback && slot.kind != FieldKind::Map && !(read_ok & (uint64_t{1} << at)))
            CopyScalar(fallback_slots[at], slot);
    }
    return true;
}

template <class R>
bool ReadMap(JsonValue value, void* target, JsonReadError& error) {
    auto& map = *static_cast<OrderedMap<int, R>*>(target);
    map.Clear();
    if (value.IsNull()) return true;
    if (!value.IsObject()) {
        error.what = "expected an object, found " + Describe(value);
        return false;
    }
    JsonReadError::Salvage* salvage = error.salvage;
    const size_t members = value.Size();
    for (size_t i = 0; i < members; ++i) {
        const std::string_view key_text = value.MemberName(i);
        int key = 0;
        std::string problem;
        if (!ParseMapKey(key_text, key))
            problem = "map key \"" + std::string(key_text) + "\" is not a 32-bit integer";
        else if (map.Contains(key))
            problem = "map key \"" + std::string(key_text) + "\" appears twice";
        if (!problem.empty()) {
            if (!salvage) {
                error.what = std::move(problem);
                return false;
            }
            // The first entry of a key is kept; a later one cannot say which is right.
            salvage->Skip(problem);
            continue;
        }
        JsonReadError::Step step{std::string(key_text), true};
        if (salvage) salvage->trail.push_back(step);
        R entry{};
        const bool ok = ReadRecord(value.MemberValue(i), entry, error);
        if (salvage) salvage->trail.pop_back();
        if (!ok) {
            if (!salvage) {
                error.path.insert(error.path.begin(), std::move(step));
                return false;
            }
            salvage->Skip(error.what, &step);
            error.what.clear();
            continue;
        }
        map.Add(key, std::move(entry));
    }
    return true;
}

// Writes the fields of one record as JSON members.
struct MemberWriter {
    std::string& out;
    bool first = true;

    void Key(const char* name);
    void operator()(const char* name, int& f);
    void operator()(const char* name, float& f);
    void operator()(const char* name, double& f);
    void operator()(const char* name, bool& f);
    void operator()(const char* name, std::string& f);
    void operator()(const char* name, std::optional<std::string>& f);
    template <class R>
    void operator()(const char* name, OrderedMap<int, R>& f);
};

template <class T>
void WriteRecord(std::string& out, const T& record) {
    out += '{';
    MemberWriter writer{out};
    // The writer only reads the fields; Visit is shared with the readers and so is not const.
    const_cast<T&>(record).Visit(writer);
    out += '}';
}

template <class R>
void MemberWriter::operator()(const char* name, OrderedMap<int, R>& f) {
    Key(name);
    out += '{';
    bool first_entry = true;
    for (const auto& [key, entry] : f) {
        if (!first_entry) out += ',';
        first_entry = false;
        out += '"';
        AppendInt(out, key);
        out += "\":";
        WriteRecord(out, entry);
    }
    out += '}';
}

}  // namespace json_mapper_detail

class JsonMapper {
public:
    // The record as compact JSON text.
    template <class T>
    static std::string ToJson(const T& record) {
        std::string out;
        AppendJson(out, record);
        return out;
    }
    template <class T>
    static void AppendJson(std::string& out, const T& record) {
        json_mapper_detail::WriteRecord(out, record);
    }

    // Reads a record from JSON text into a freshly constructed T. `what` names the text in the
    // error message ("GameData.json: coin_num: expected an integer, found a string").
    template <class T>
    static JsonResult<T> FromJson(std::string_view text, std::string_view what) {
        std::string parse_error;
        auto doc = JsonDocument::Parse(text, &parse_error);
        if (!doc) return JsonResult<T>::Fail(std::string(what) + ": not valid JSON: " + parse_error);
        T record{};
        JsonReadError error;
        if (!ReadInto(doc->Root(), record, error)) return JsonResult<T>::Fail(Message(what, error));
        return JsonResult<T>::Ok(std::move(record));
    }

    // Reads what can be read: a value of the wrong kind, an entry that is not a record, a bad or
    // repeated map key is left out and listed, and the field takes `fallback`'s value (a map entry
    // is dropped, a map that is not one reads as empty, a field of an entry reads as a freshly
    // constructed entry has it). Only text that is not JSON, or whose top is not an object, fails.
    template <class T>
    static JsonResult<JsonSalvaged<T>> FromJsonSalvaging(std::string_view text, std::string_view what,
                                                          const T& fallback) {
        std::string parse_error;
        auto doc = JsonDocument::Parse(text, &parse_error);
        if (!doc) return JsonResult<JsonSalvaged<T>>::Fail(std::string(what) + ": not valid JSON: " + parse_error);
        JsonSalvaged<T> salvaged{T{}, {}};
        JsonReadError::Salvage salvage;
        JsonReadError error;
        error.salvage = &salvage;
        if (!json_mapper_detail::ReadRecord(doc->Root(), salvaged.value, error, &fallback))
            return JsonResult<JsonSalvaged<T>>::Fail(Message(what, error));
        salvaged.skipped = std::move(salvage.skipped);
        return JsonResult<JsonSalvaged<T>>::Ok(std::move(salvaged));
    }

    // Reads the members of `object` into `record`; fields whose keys are absent keep their values.
    template <class T>
    static bool ReadInto(JsonValue object, T& record, JsonReadError& error) {
        return json_mapper_detail::ReadRecord(object, record, error);
    }

    // "what: path: message", or "what: message" when the error is at the top.
    static std::string Message(std::string_view what, const JsonReadError& error);

    // The pieces of the encoding, for writers of other records.
    static void AppendString(std::string& out, std::string_view utf8);
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
};
