#pragma once
// One word of a script line: its text, and whether it was written in double quotes.

#include <string>

namespace tracery::sim {

struct ScriptWord {
  std::string text;
  bool quoted = false;
};

}  // namespace tracery::sim
