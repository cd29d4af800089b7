#pragma once
// The desktop game's command line:
//   tracery [--prefs FILE] [--ad-latency S] [--ad-fill F] [--ad-seed N]
//           [--ad-pacing S] [--renderer software|gpu] [--figure CODE] [--timing] [--verbose]
//   tracery --reset-progress [--prefs FILE]

#include <string>

#include "platform/ads/house_network_settings.h"

namespace tracery {

struct DesktopOptions {
  std::string prefsPath;  // empty: prefs.db in the platform's per-user data folder
  platform::ads::HouseNetworkSettings ads;
  bool gpu = false;      // --renderer gpu: SDL's accelerated renderer (vsync) over the software one
  std::string figure;    // --figure CODE: a share code, played once the main menu has opened
  bool timing = false;   // print start-up times and, at exit, frames run and drawn
  bool verbose = false;  // print the game's log lines and the scenes it loads
  bool help = false;
  bool resetProgress = false;  // ask once, then clear the saved progress (keeping a copy)

  // Parses the arguments after the program name; throws std::invalid_argument saying what is
  // wrong (a share code that cannot be played among it).
  static DesktopOptions parse(int argc, const char* const* argv);
  // The usage text.
  static const char* usage();
};

}  // namespace tracery
