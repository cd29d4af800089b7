#pragma once
// The text form of a stored integer: plain decimal, as written to the browser's storage.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tracery::platform {

// The value of `text` when it is a decimal 32-bit integer in canonical form ("-12", "0",
// not "012", "+1", " 1", "1e3" or out of range); empty otherwise.
std::optional<std::int32_t> parseStoredInt(std::string_view text);

// The text stored for `value`.
std::string storedIntText(std::int32_t value);

}  // namespace tracery::platform
