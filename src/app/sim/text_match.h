#pragma once
// Compares an expected value written in a script with a value read from the game as text.

#include <string>

namespace tracery::sim {

class TextMatch {
 public:
  // Equal when the texts are equal, or when both are blank-separated lists of numbers of the
  // same length, equal item by item as 32-bit floats ("1.0" matches "1", "0.50 2" "0.5 2").
  static bool equal(const std::string& expected, const std::string& actual);
};

}  // namespace tracery::sim
