// Expectations on sound: expect sounds NAME ... (the effects played since the previous
// expect sounds, in order; none for an empty list) and expect music playing|stopped.
// The "sound:" and "music:" output lines come from RecordingAudioDevice.

#include <algorithm>
#include <array>

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"

namespace tracery::sim {
namespace {

constexpr std::array<const char*, 4> kEffects{"click", "error", "touch", "perfect"};

std::string listText(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

const SimCommandRegistrar kExpectSounds{
    {"expect sounds", "expect sounds [NAME ...]", [](SimContext& ctx, const CommandArgs& args) {
       std::vector<std::string> want;
       for (const ScriptWord& w : args.words()) {
         if (std::find(kEffects.begin(), kEffects.end(), w.text) == kEffects.end()) {
           ctx.error("unknown sound '" + w.text + "': the effects are click, error, touch, perfect");
         }
         want.push_back(w.text);
       }
       const std::vector<std::string> played = ctx.audio().takeEffects();
       if (played != want) ctx.fail("expected sounds " + listText(want) + ", found " + listText(played));
     }}};

const SimCommandRegistrar kExpectMusic{
    {"expect music", "expect music playing|stopped", [](SimContext& ctx, const CommandArgs& args) {
       args.requireCount(1, 1, "expect music playing|stopped");
       const std::string& want = args[0].text;
       if (want != "playing" && want != "stopped") ctx.error("bad word '" + want + "': write playing or stopped");
       const std::string found = ctx.audio().musicPlaying() ? "playing" : "stopped";
       if (found != want) ctx.fail("expected music " + want + ", found " + found);
     }}};

}  // namespace
}  // namespace tracery::sim
