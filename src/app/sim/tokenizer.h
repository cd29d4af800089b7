#pragma once
// The scripted runner's words: a script split into numbered lines of words, and the strict
// reading of numbers out of a word. One command a line; words are separated by blanks; a word
// in double quotes may hold blanks (\" and \\ stand for a quote and a backslash inside it);
// # outside quotes starts a comment that runs to the end of the line.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tracery::sim {

// A fault of the script itself (unknown command, bad target, bad number): the run stops
// with "ERROR line N: <reason>" and exit status 2.
struct ScriptError : std::runtime_error {
  // A script error with `reason`; `line` is 0 when the runner should supply the current line.
  explicit ScriptError(const std::string& reason, int atLine = 0) : std::runtime_error(reason), line(atLine) {}
  int line;
};

// One word of a script line: its text, and whether it was written in double quotes.
struct ScriptWord {
  std::string text;
  bool quoted = false;
};

// One command of a script: its 1-based line number and its words.
struct ScriptLine {
  int number = 0;
  std::vector<ScriptWord> words;
};

class Tokenizer {
 public:
  // The non-empty lines of `text`, numbered from 1; throws ScriptError (with its line) on an
  // unterminated quote or a quote glued to other text.
  static std::vector<ScriptLine> lines(std::string_view text);
  // The word as a 32-bit integer (the whole word), or nothing.
  static std::optional<int> toInt(std::string_view text);
  // The word as a finite number, integer or decimal (the whole word), or nothing.
  static std::optional<double> toNumber(std::string_view text);
};

}  // namespace tracery::sim
