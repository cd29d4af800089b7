/*
 * Turns a word's text into typed values; for call arguments the quoting decides first, then the
 * spelling, with the integer reading tried before the float one.
 */
#include "app/sim/word_parser.h"

#include <charconv>

#include "app/sim/script_error.h"
#include "platform/float_text.h"

namespace tracery::sim {

std::optional<int> WordParser::toInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> WordParser::toNumber(std::string_view text) {
  return platform::parseDouble(text);
}

platform::Value WordParser::toArgument(const ScriptWord& word) {
  if (word.quoted) return word.text;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  if (auto i = toInt(word.text)) return *i;
  // A float needs a dot or an exponent mark: "5.0" fails toInt and becomes a float here, while
  // "3000000000", too large for an int, is refused below rather than rounded to a float.
  if (word.text.find_first_of(".eE") != std::string::npos) {
    if (auto f = platform::parseFloat(word.text)) return *f;
  }
  // A digit-only word that failed as an int is out of range; say so rather than "bad word".
  if (toNumber(word.text)) throw ScriptError("bad number '" + word.text + "': out of range");
  throw ScriptError("bad argument '" + word.text +
                    "': expected an integer, a number, true/false or a double-quoted string");
}

}  // namespace tracery::sim
