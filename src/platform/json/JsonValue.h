#pragma once
// JsonValue is a read-only view of one node of a parsed JSON document, and JsonDocument owns the
// parsed tree. Templates, scene files, layouts and the table and save mappers read JSON through
// these two types so that nothing outside platform/json depends on the parser library.
// A view stays valid while its document lives; a missing member or index reads as a null view.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class JsonValue {
public:
    JsonValue() = default;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsNumber() const;
    // An integer that fits a 32-bit signed int.
    bool IsInt() const;
    bool IsInt64() const;
    // A number written without fraction or exponent that fits 64 bits (signed or unsigned).
    bool IsIntegral() const;

    // Array length or member count; 0 for anything else.
    size_t Size() const;
    JsonValue operator[](size_t index) const;
    JsonValue Get(std::string_view key) const;
    bool Has(std::string_view key) const;

    std::string_view MemberName(size_t index) const;
    JsonValue MemberValue(size_t index) const;
    void ForEachMember(const std::function<void(std::string_view, JsonValue)>& fn) const;

    // Conversions fall back to `fallback` when the node is of another kind.
    int AsInt(int fallback = 0) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    float AsFloat(float fallback = 0) const { return static_cast<float>(AsDouble(fallback)); }
    bool AsBool(bool fallback = false) const;
    std::string_view AsStringView(std::string_view fallback = {}) const;
    std::string AsString(std::string_view fallback = {}) const { return std::string(AsStringView(fallback)); }

    // The kind as a word ("null", "object", "array", "string", "number", "bool"), for messages.
    const char* KindName() const;

    explicit operator bool() const { return !IsNull(); }

private:
    friend class JsonDocument;
    explicit JsonValue(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

class JsonDocument {
public:
    // Arrays and objects nested deeper than this are refused like a syntax error: no file of the game
    // comes near it, and code that walks a document may then recurse without fear.
    static constexpr size_t kMaxDepth = 256;

    // Parses `text`; on a syntax error returns null and, if `error` is given, a message with the offset.
    static std::shared_ptr<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);
    ~JsonDocument();
    JsonValue Root() const;

private:
    JsonDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
