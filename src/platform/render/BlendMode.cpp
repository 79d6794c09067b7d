/*
 * Matching is exact and case-sensitive, so "Alpha" yields nullopt like an unknown word.
 */
#include "platform/render/BlendMode.h"

std::optional<BlendMode> ParseBlendMode(std::string_view name) {
    if (name == "opaque") return BlendMode::Opaque;
    if (name == "alpha") return BlendMode::Alpha;
    if (name == "additive") return BlendMode::Additive;
    return std::nullopt;
}
