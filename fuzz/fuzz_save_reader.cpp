// Fuzzes the save reader: any text is read strictly and salvaged. What salvaging keeps must write
// back as plain ASCII that reads back strictly and writes again to the very same text (a broken
// UTF-8 byte in a text becomes U+FFFD on the first write, and stays so), so a salvaged save never
// turns into one that the next start cannot read.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto strict = ReadGameData(text);
    auto salvaged = ReadGameDataSalvaging(text);
    // What reads strictly salvages with nothing left out, to the same record.
    if (strict && (!salvaged || !salvaged.value().skipped.empty() || !(salvaged.value().value == strict.value())))
        __builtin_trap();
    if (!salvaged) return 0;
    const std::string written = WriteGameData(salvaged.value().value);
    for (unsigned char c : written)
        if (c < 0x20 || c > 0x7E) __builtin_trap();
    auto again = ReadGameData(written);
    if (!again || WriteGameData(again.value()) != written) __builtin_trap();
    return 0;
}
