#pragma once
// One command of a script: its 1-based line number and its words.

#include <vector>

#include "app/sim/script_word.h"

namespace tracery::sim {

struct ScriptLine {
  int number = 0;
  std::vector<ScriptWord> words;
};

}  // namespace tracery::sim
