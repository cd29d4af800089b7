#include "progress/saved_designs.h"

#include <algorithm>

#include "figures/share_code.h"
#include "platform/log.h"
#include "platform/string_store.h"

namespace tracery {

std::vector<std::string> SavedDesigns::codes() const {
  std::vector<std::string> out;
  for (int n = 0; n < kKept; ++n) {
    const std::optional<std::string> stored = store_.getString(key(n));
    if (!stored) continue;
    if (const DecodedFigure d = decodeFigure(*stored, CodeCheck::structure); !d.level) {
      platform::logLine("designs: passing over " + key(n) + ": " + d.problem);
      continue;
    }
    out.push_back(*stored);
  }
  return out;
}

void SavedDesigns::keep(const std::string& code) {
  std::vector<std::string> list = codes();
  list.erase(std::remove(list.begin(), list.end(), code), list.end());
  list.insert(list.begin(), code);
  if (list.size() > static_cast<std::size_t>(kKept)) list.resize(static_cast<std::size_t>(kKept));
  for (int n = 0; n < kKept; ++n) {
    if (static_cast<std::size_t>(n) < list.size()) store_.setString(key(n), list[static_cast<std::size_t>(n)]);
    else store_.removeString(key(n));
  }
}

}  // namespace tracery
