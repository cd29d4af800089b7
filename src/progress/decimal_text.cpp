#include "progress/decimal_text.h"

#include <charconv>
#include <system_error>

namespace tracery {

std::optional<int> parseDecimalInt(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts a leading '-' but no '+', no spaces and no base prefix; it reports
  // values out of range instead of wrapping.
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace tracery
