#pragma once
// Runs a script on a headless world: the real engine and scenes, 1/60 s a frame. The runner
// holds the language's one table of commands.

#include <ostream>
#include <string>

namespace tracery::sim {

// The runner's command line: [--prefs FILE] [--ads scripted|house] [SCRIPT | -].
struct SimOptions {
  std::string prefsPath;         // the SQLite store's file; empty for a fresh memory store
  std::string ads = "scripted";  // the advertising network: scripted (tests) or house
  std::string script = "-";      // the script's file; "-" reads standard input

  // Parses the arguments after the program name; throws ScriptError (line 0) on bad ones.
  static SimOptions parse(int argc, const char* const* argv);
  // One line of usage.
  static const char* usage();
};

class Runner {
 public:
  // Exit statuses.
  static constexpr int kPassed = 0, kFailed = 1, kScriptError = 2;

  // Runs the script `options` names, printing to `out`; returns the exit status: 0 when every
  // expectation held, 1 at the first that failed, 2 at a script error.
  static int run(const SimOptions& options, std::ostream& out);
  // Writes the usage and every command with its arguments.
  static void help(std::ostream& out);
};

}  // namespace tracery::sim
