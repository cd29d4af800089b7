#pragma once
// The runner's commands by name. A command lives in its own file under src/app/sim/ and
// registers itself when the program starts:
//
//   namespace {
//   const SimCommandRegistrar kShot{{"shot", "shot FILE.png", [](SimContext& ctx, const CommandArgs& args) {
//     args.requireCount(1, 1, "shot FILE.png");
//     ...
//   }}};
//   }  // namespace
//
// A name of two words ("expect color", "ads load-ok") is a sub-command: the runner tries the
// line's first two words before its first word alone.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/command_args.h"
#include "app/sim/script_word.h"

namespace tracery::sim {

class SimContext;

struct SimCommand {
  std::string name;   // "frames", or two words for a sub-command ("expect log")
  std::string usage;  // the command as written, with its arguments ("frames N")
  std::function<void(SimContext&, const CommandArgs&)> run;
};

class CommandRegistry {
 public:
  // Adds a command; a second command of the same name is a programming error and aborts.
  static void add(SimCommand command);
  // The command named `name`, or null.
  static const SimCommand* find(std::string_view name);
  // The command a line's words start with (two-word names first); sets `consumed` to the
  // number of words its name took. Null when none matches.
  static const SimCommand* match(const std::vector<ScriptWord>& words, std::size_t& consumed);
  // Every command, by name.
  static const std::map<std::string, SimCommand, std::less<>>& all();
};

// Registers a command during static initialisation.
struct SimCommandRegistrar {
  explicit SimCommandRegistrar(SimCommand command) { CommandRegistry::add(std::move(command)); }
};

}  // namespace tracery::sim
