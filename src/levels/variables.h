#pragma once
// The level catalogue: 120 records built once on first use, never changed.

#include <vector>

#include "levels/level_record.h"

namespace tracery {

// Holds the catalogue; element i of arrLevels is the record of level index i.
class Variables {
 public:
  // The shared catalogue, built on the first call.
  static Variables& Instance();

  std::vector<LevelRecord> arrLevels;

  Variables(const Variables&) = delete;
  Variables& operator=(const Variables&) = delete;

 private:
  // Lets benchmarks build and time a catalogue apart from the shared one.
  friend struct VariablesProbe;

  Variables();
  static Variables* instance;
};

}  // namespace tracery
