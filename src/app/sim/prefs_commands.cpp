// Commands on the preference store: prefs-set, prefs-get, expect pref.

#include <cstdint>

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"
#include "platform/world.h"

namespace tracery::sim {
namespace {

// Bounds handed to args.integer(), so that an accepted VALUE fits the 32-bit range.
constexpr long long kMin = INT32_MIN, kMax = INT32_MAX;

const SimCommandRegistrar kPrefsSet{{"prefs-set", "prefs-set KEY VALUE", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(2, 2, "prefs-set KEY VALUE");
  ctx.world().prefs().setInt(args.text(0, "KEY"), args.integer(1, "VALUE", kMin, kMax));
}}};

const SimCommandRegistrar kPrefsGet{{"prefs-get", "prefs-get KEY", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "prefs-get KEY");
  const std::string& key = args.text(0, "KEY");
  // An absent key prints 0, the fallback given to getInt(), just as a stored 0 does.
  ctx.print("pref " + key + " " + std::to_string(ctx.world().prefs().getInt(key, 0)));
}}};

const SimCommandRegistrar kExpectPref{
    {"expect pref", "expect pref KEY VALUE|none", [](SimContext& ctx, const CommandArgs& args) {
       args.requireCount(2, 2, "expect pref KEY VALUE|none");
       const std::string& key = args.text(0, "KEY");
       // Only a bare none asks for the key to be absent; a quoted "none" is read as an integer
       // VALUE like any other word.
       const bool wantNone = args[1].text == "none" && !args[1].quoted;
       const int want = wantNone ? 0 : args.integer(1, "VALUE", kMin, kMax);
       platform::PreferenceStore& prefs = ctx.world().prefs();
       // hasKey() is asked first because the fallback 0 would hide an absent key: with nothing
       // stored, expecting 0 compares "none" with "0" and fails.
       const std::string found = prefs.hasKey(key) ? std::to_string(prefs.getInt(key, 0)) : "none";
       const std::string expected = wantNone ? "none" : std::to_string(want);
       if (found != expected) ctx.fail("expected pref " + key + " " + expected + ", found " + found);
     }}};

}  // namespace
}  // namespace tracery::sim
