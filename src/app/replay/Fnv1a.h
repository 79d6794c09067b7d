#pragma once
// Fnv1a is the 64-bit FNV-1a hash the replays use to fingerprint what they compare: the tables a
// session was recorded with and the state of the game once a second. It is no defence against a
// forger, only a quick and stable check that two runs saw the same thing; floats are hashed by their
// bits, since a replay is the same only when every bit is.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(std::string_view text) {
        AddInt(static_cast<int64_t>(text.size()));
        Add(text.data(), text.size());
    }
    void AddInt(int64_t value) { Add(&value, sizeof value); }
    void AddBool(bool value) { AddInt(value ? 1 : 0); }
    void AddFloat(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(&bits, sizeof bits);
    }

    uint64_t value() const { return hash_; }
    // Sixteen lower-case hex digits.
    std::string Hex() const {
        static const char* digits = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i) out[15 - i] = digits[(hash_ >> (4 * i)) & 0xF];
        return out;
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};
