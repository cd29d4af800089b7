#pragma once
// Strict reading of a decimal integer written by the game itself (a level button's label).

#include <optional>
#include <string_view>

namespace tracery {

// The value of `text` when it is exactly an optional '-' followed by one or more ASCII digits
// and fits in 32 bits; nothing otherwise (no spaces, no '+', no trailing characters).
std::optional<int> parseDecimalInt(std::string_view text);

}  // namespace tracery
