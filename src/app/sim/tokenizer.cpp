/*
 * Cuts script text into lines and each line into words in one left-to-right pass, and converts
 * single words to numbers. A quoting fault throws with its line number, so no partial list is
 * returned; a word that is not a number gives an empty optional, which leaves the error to the
 * caller.
 */
#include "app/sim/tokenizer.h"

#include <charconv>

#include "platform/float_text.h"

namespace tracery::sim {

namespace {

// Counting \r as a blank keeps a line that ends in \r\n from leaving it on the last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<ScriptWord> splitLine(std::string_view line, int number) {
  std::vector<ScriptWord> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    ScriptWord word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Before other characters the backslash stays as text, so \n inside quotes yields a
        // backslash and an n.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
          continue;
        }
        word.text += c;
      }
      if (!closed) throw ScriptError("unterminated double quote", number);
      // "a"b would be ambiguous: insist on a blank (or the end, or a comment) after a quote.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        throw ScriptError("a quoted word must be followed by a blank", number);
      }
    } else {
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') throw ScriptError("a double quote inside a word; quote the whole word", number);
        word.text += line[i++];
      }
    }
    // A pair of quotes with nothing between them still counts as a word, with empty text.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::vector<ScriptLine> Tokenizer::lines(std::string_view text) {
  std::vector<ScriptLine> out;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank and comment lines are counted too, though dropped below, so numbers match the script
    // as written.
    ++number;
    std::vector<ScriptWord> words = splitLine(text.substr(start, end - start), number);
    if (!words.empty()) out.push_back({number, std::move(words)});
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

std::optional<int> Tokenizer::toInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing characters: "12x" parses 12 but stops at the x.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> Tokenizer::toNumber(std::string_view text) { return platform::parseDouble(text); }

}  // namespace tracery::sim
