/*
 * Walks the arguments once from left to right over a SimOptions that starts with its defaults; the
 * first bad argument throws.
 */
#include "app/sim/sim_options.h"

#include "app/sim/script_error.h"

namespace tracery::sim {

const char* SimOptions::usage() { return "usage: tracery sim [--prefs FILE] [--ads scripted|house] [SCRIPT | -]"; }

SimOptions SimOptions::parse(int argc, const char* const* argv) {
  SimOptions options;
  // options.script already starts as "-", so it cannot show whether a script was given; this flag
  // can.
  bool haveScript = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves `i` past it, whatever it looks like: --prefs --ads sets
    // the file name to --ads.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) throw ScriptError(arg + " needs " + what);
      return argv[++i];
    };
    if (arg == "--prefs") {
      options.prefsPath = value("a FILE");
      if (options.prefsPath.empty()) throw ScriptError("--prefs needs a FILE");
    } else if (arg == "--ads") {
      options.ads = value("scripted or house");
      if (options.ads != "scripted" && options.ads != "house") {
        throw ScriptError("--ads takes scripted or house, not '" + options.ads + "'");
      }
    } else if (arg == "-" || arg.empty() || arg[0] != '-') {
      if (haveScript) throw ScriptError("more than one script given");
      options.script = arg;
      haveScript = true;
    } else {
      throw ScriptError("unknown option " + arg);
    }
  }
  return options;
}

}  // namespace tracery::sim
