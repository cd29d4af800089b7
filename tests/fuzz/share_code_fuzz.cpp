// Fuzzes the share-code decoder with arbitrary text. A code is outside input: whatever it
// holds, decoding refuses it with a reason or gives a figure, never more. Every accepted code
// must round-trip exactly (the encoder writes the same text for the figure decoded), a code
// accepted for play must obey the rules, and one accepted for play is also a well-formed draft.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "figures/share_code.h"
#include "levels/level_rules.h"
#include "levels/owned_record.h"

namespace {

[[noreturn]] void broken(const std::string& what, std::string_view code) {
  std::fprintf(stderr, "share code decoder broken: %s (code \"%.*s\")\n", what.c_str(), static_cast<int>(code.size()),
               code.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tracery;
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  for (const CodeCheck check : {CodeCheck::rules, CodeCheck::structure}) {
    const DecodedFigure d = decodeFigure(code, check);
    if (!d.level) {
      if (d.problem.empty()) broken("a refusal without a reason", code);
      continue;
    }
    if (!d.problem.empty()) broken("a figure with a refusal", code);
    if (encodeFigure(*d.level) != code) broken("an accepted code that does not round-trip", code);
    if (check == CodeCheck::rules) {
      const OwnedRecord record(graphOf(*d.level));
      if (!checkLevel(record.record(), 1).empty()) broken("a figure to play that breaks a rule", code);
      if (!decodeFigure(code, CodeCheck::structure).level) broken("a figure to play that is no draft", code);
    }
  }
  return 0;
}
