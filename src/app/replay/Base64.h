#pragma once
// Base64 (RFC 4648, with padding) carries bytes that are not text through a recording: a save file
// the recorded game found broken, byte for byte, so that its replay finds the very same file.

#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nothing for text that is not base64.
    static std::optional<std::string> Decode(std::string_view text);
};
