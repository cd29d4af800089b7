#include "levels/variables.h"

#include "levels/level_data.h"

namespace tracery {

Variables* Variables::instance = nullptr;

Variables& Variables::Instance() {
  // Built on first use so that program start pays nothing; never freed, as the catalogue
  // lives as long as the process.
  if (instance == nullptr) instance = new Variables();
  return *instance;
}

Variables::Variables() {
  // Records are views into the expanded catalogue (levelData() expands it on its first call,
  // usually this one): this copies 120 pairs of spans, not the numbers.
  const std::span<const LevelRecord> data = levelData();
  arrLevels.assign(data.begin(), data.end());
}

}  // namespace tracery
