#pragma once
// The settings of the house network that a player or developer may change (the desktop and
// web builds take them from the command line / page address to try slow or empty networks).

#include <cmath>
#include <cstdint>
#include <string>

namespace tracery::platform::ads {

struct HouseNetworkSettings {
  // The longest latency accepted: an hour is already "never" for a player, and a bound keeps
  // the network's timer arithmetic far from overflow.
  static constexpr double kMaxLatencySeconds = 3600;

  // The longest pacing accepted, bounded for the same reason.
  static constexpr double kMaxPacingSeconds = 3600;

  double latencySeconds = 0.8;  // from a load to its answer, filled or not
  double fillRate = 1.0;        // share of loads that fill, 0 to 1
  std::uint64_t seed = 1;       // of the generator that decides fills
  // No interstitial fills sooner than this after the previous one closed (its loads fail
  // with "no fill: pacing"), as real networks cap how often one is shown; 0: no pacing.
  // Rewarded adverts are never paced: the player asked for them.
  double pacingSeconds = 120;

  // What is wrong with the settings; empty when they are usable.
  std::string problem() const {
    if (!(latencySeconds >= 0 && latencySeconds <= kMaxLatencySeconds)) {
      return "ad latency must be a number of seconds from 0 to 3600";
    }
    if (!std::isfinite(fillRate) || fillRate < 0 || fillRate > 1) {
      return "ad fill rate must be a number from 0 to 1";
    }
    if (!(pacingSeconds >= 0 && pacingSeconds <= kMaxPacingSeconds)) {
      return "ad pacing must be a number of seconds from 0 to 3600";
    }
    return {};
  }
};

}  // namespace tracery::platform::ads
