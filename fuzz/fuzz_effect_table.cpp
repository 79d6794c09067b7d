// Fuzzes the effect table's reader: any text must give a table or one error line naming the place,
// never a crash, a hang or undefined behaviour; every effect of a table read names a modifier or a
// reaction of the hero.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/EffectTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = EffectTable::Read(text);
    if (!table) {
        if (table.error().empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    for (const auto* list : {&table.value().Skills(), &table.value().Talents()})
        for (const EffectEntry& entry : *list)
            for (const Effect& effect : entry.effects)
                if (effect.modifier.has_value() == effect.reaction.has_value()) __builtin_trap();
    return 0;
}
