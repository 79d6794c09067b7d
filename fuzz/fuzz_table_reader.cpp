// Fuzzes the table reader: any text, read as every table of the game, must give rows or one error
// line naming the place, never a crash, a hang or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/JsonNames.h"
#include "data/TableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (JsonNames table : kAllJsonNames) {
        auto rows = ReadTable(table, text);
        if (!rows && rows.error().empty()) __builtin_trap();  // a failure always says why
    }
    return 0;
}
