#include "progress/saved_designs.h"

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
  // Written in order: `code` first, then the others as they were, each once, up to kKept; the
  // places left over are emptied.
  const std::vector<std::string> older = codes();
  int n = 0;
  store_.setString(key(n++), code);
  for (const std::string& c : older) {
    if (n < kKept && c != code) store_.setString(key(n++), c);
  }
  for (; n < kKept; ++n) store_.removeString(key(n));
}

}  // namespace tracery
