#pragma once
// The runner's command line: [--prefs FILE] [--ads scripted|house] [SCRIPT | -].

#include <string>

namespace tracery::sim {

struct SimOptions {
  std::string prefsPath;       // the SQLite store's file; empty for a fresh memory store
  std::string ads = "scripted";  // the advertising network: scripted (tests) or house
  std::string script = "-";    // the script's file; "-" reads standard input

  // Parses the arguments after the program name; throws ScriptError (line 0) on bad ones.
  static SimOptions parse(int argc, const char* const* argv);
  // One line of usage.
  static const char* usage();
};

}  // namespace tracery::sim
