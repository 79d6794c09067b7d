#pragma once
// BlendMode says how a translucent thing mixes with what is behind it: opaque surfaces write their
// colour; alpha ones cover in proportion to their alpha (smoke, a fading ghost); additive ones add
// their light (glows of gems, fire balls, muzzle flashes), so overlapping glows grow brighter and
// their order does not matter. Materials, world sprites and particle presets name it in files as
// "opaque", "alpha" or "additive".

#include <optional>
#include <string_view>

enum class BlendMode { Opaque, Alpha, Additive };

// The mode a file names, or nothing for an unknown word.
std::optional<BlendMode> ParseBlendMode(std::string_view name);
