#pragma once
// Reading numbers and call arguments out of script words, strictly: the whole word must be
// the number, and integers must fit in 32 bits.

#include <optional>
#include <string_view>

#include "app/sim/script_word.h"
#include "platform/value.h"

namespace tracery::sim {

class WordParser {
 public:
  // The word as a 32-bit integer, or nothing.
  static std::optional<int> toInt(std::string_view text);
  // The word as a finite number (integer or decimal), or nothing.
  static std::optional<double> toNumber(std::string_view text);
  // A call argument: a quoted word is a string, true/false a boolean, an integer an int,
  // a decimal a float; anything else throws ScriptError.
  static platform::Value toArgument(const ScriptWord& word);
};

}  // namespace tracery::sim
