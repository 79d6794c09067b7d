#pragma once
// JsonWriter builds one compact JSON text piece by piece, with the save file's encoding (plain ASCII,
// upper-case \uXXXX escapes, floats in their shortest form). The automation protocol writes its answers
// with it; records with a Visit method are better written with JsonMapper.
//
//     JsonWriter w;
//     w.StartObject().Key("ok").Bool(true).Key("frame").Int(12).EndObject();
//     w.str();  // {"ok":true,"frame":12}

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& StartObject();
    JsonWriter& EndObject();
    JsonWriter& StartArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view utf8);
    JsonWriter& Int(int64_t value);
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value that is already JSON text (a record written by the mapper).
    JsonWriter& Raw(std::string_view json);

    const std::string& str() const { return out_; }

private:
    void BeforeValue();

    std::string out_;
    // One entry per open container: whether it holds a value yet.
    std::vector<bool> has_value_;
    bool after_key_ = false;
};
