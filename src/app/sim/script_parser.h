#pragma once
// Splits a script into command lines: one command a line, words separated by blanks, a word
// in double quotes may hold blanks (\" and \\ stand for a quote and a backslash inside it),
// and # outside quotes starts a comment that runs to the end of the line.

#include <string_view>
#include <vector>

#include "app/sim/script_line.h"

namespace tracery::sim {

class ScriptParser {
 public:
  // The non-empty lines of `text`, numbered from 1; throws ScriptError (with its line) on an
  // unterminated quote or a quote glued to other text.
  static std::vector<ScriptLine> parse(std::string_view text);
  // The words of one line; `number` is used for errors.
  static std::vector<ScriptWord> splitLine(std::string_view line, int number);
};

}  // namespace tracery::sim
