#include "platform/backends/web/stored_int.h"

#include <charconv>

namespace tracery::platform {

std::optional<std::int32_t> parseStoredInt(std::string_view text) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  // Only the form storedIntText writes, so that reading and writing agree on every value.
  if (storedIntText(value) != text) return std::nullopt;
  return value;
}

std::string storedIntText(std::int32_t value) { return std::to_string(value); }

}  // namespace tracery::platform
