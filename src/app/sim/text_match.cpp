/*
 * Decides whether two texts match, first character for character, then by splitting both at
 * whitespace and comparing the pieces pairwise as numbers.
 */
#include "app/sim/text_match.h"

#include <sstream>
#include <vector>

#include "app/sim/word_parser.h"

namespace tracery::sim {

namespace {
std::vector<std::string> items(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string item; in >> item;) out.push_back(item);
  return out;
}
}  // namespace

bool TextMatch::equal(const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  const auto e = items(expected), a = items(actual);
  // Two differing texts made only of blanks, such as one space and two, would otherwise skip the
  // loop and count as equal.
  if (e.empty() || e.size() != a.size()) return false;
  for (std::size_t i = 0; i < e.size(); ++i) {
    const auto x = WordParser::toNumber(e[i]), y = WordParser::toNumber(a[i]);
    // The game's values are 32-bit floats: compare the expected number at that precision.
    if (!x || !y || static_cast<float>(*x) != static_cast<float>(*y)) return false;
  }
  return true;
}

}  // namespace tracery::sim
