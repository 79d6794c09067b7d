/*
 * Appends JSON text to one string as the calls come in and works out the commas by itself. Each
 * value or key first goes through BeforeValue, which looks at a stack with one flag per open
 * container. Starts and ends must therefore pair up, and inside an object each value needs a Key
 * before it.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/JsonMapper.h"

// In {"ok":true,"frame":12} the key "ok" finds the flag false and sets it, true follows its key
// without a comma, and "frame" finds the flag set and writes one.
void JsonWriter::BeforeValue() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!has_value_.empty()) {
        if (has_value_.back()) out_ += ',';
        has_value_.back() = true;
    }
}

JsonWriter& JsonWriter::StartObject() {
    BeforeValue();
    out_ += '{';
    has_value_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    has_value_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::StartArray() {
    BeforeValue();
    out_ += '[';
    has_value_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    has_value_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    JsonMapper::AppendString(out_, name);
    out_ += ':';
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    JsonMapper::AppendString(out_, utf8);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    BeforeValue();
    JsonMapper::AppendFloat(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    BeforeValue();
    JsonMapper::AppendDouble(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

// The text goes in unchecked, so it must be exactly one complete JSON value.
JsonWriter& JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out_ += json;
    return *this;
}
