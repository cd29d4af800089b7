#pragma once
// Which advertising network the game's adverts talk to. The house network is the game's own
// and its default: the desktop and web programs install it once at start, before the first
// scene, and uninstall it (MobileAds::setNetwork(nullptr)) after the last frame, so that its
// thread stops while the world still exists. Tests and the scripted runner install a
// scripted network instead.
//
//   auto house = AdNetworkSetup::installHouse(settings);            // desktop (own thread)
//   auto house = AdNetworkSetup::installHouse(settings, Mode::Pumped);  // web: call advance()
//   ... the backend draws house->overlay() / banner() and feeds taps to house->tap() ...
//   platform::ads::MobileAds::setNetwork(nullptr);                  // at exit

#include "platform/ads/house_network.h"
#include "platform/ads/house_network_settings.h"
#include "platform/ads/scripted_network.h"
#include "platform/counted.h"

namespace tracery {

class AdNetworkSetup {
 public:
  AdNetworkSetup() = delete;

  // Installs the house network for every advert created from now on and returns it (the
  // backend draws its overlays and banner and passes taps to it). Throws
  // std::invalid_argument for unusable settings, as the network does.
  static platform::Counted<platform::ads::HouseNetwork> installHouse(
      platform::ads::HouseNetworkSettings settings = {},
      platform::ads::HouseNetwork::Mode mode = platform::ads::HouseNetwork::Mode::Threaded);

  // Installs a fresh scripted network (nothing completes until the caller says so) and
  // returns it.
  static platform::Counted<platform::ads::ScriptedNetwork> installScripted();

  // Installs a scripted network when no network is installed, so that a program or test that
  // chose none gets adverts that simply never complete instead of an ads manager whose first
  // request fails. Returns whether it installed one. The browser build, whose program always
  // installs the house network first, installs nothing here.
  static bool ensureInstalled();
};

}  // namespace tracery
