#include "ads/ad_network_setup.h"

#include <mutex>

#include "platform/ads/mobile_ads.h"

namespace tracery {

using platform::ads::MobileAds;

platform::Counted<platform::ads::HouseNetwork> AdNetworkSetup::installHouse(
    platform::ads::HouseNetworkSettings settings, platform::ads::HouseNetwork::Mode mode) {
  auto network = platform::makeCounted<platform::ads::HouseNetwork>(settings, mode);
  MobileAds::setNetwork(network);
  return network;
}

platform::Counted<platform::ads::ScriptedNetwork> AdNetworkSetup::installScripted() {
  auto network = platform::makeCounted<platform::ads::ScriptedNetwork>();
  MobileAds::setNetwork(network);
  return network;
}

bool AdNetworkSetup::ensureInstalled() {
#if defined(__EMSCRIPTEN__)
  // The browser program installs its house network before the first scene and has no tests or
  // runner to leave it out, so it carries no scripted network to fall back on: without a
  // network the ads manager's set-up says so.
  return false;
#else
  // Check and install as one step, so two callers never both install.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (MobileAds::network()) return false;
  MobileAds::setNetwork(platform::makeCounted<platform::ads::ScriptedNetwork>());
  return true;
#endif
}

}  // namespace tracery
