#pragma once
// The application-wide entry of the advertising SDK: which network adverts use, the request
// configuration, initialisation, and the way from an event handler to the main thread.
// Every operation is safe from any thread.

#include <functional>

#include "platform/ads/ad_network.h"
#include "platform/ads/request_configuration.h"
#include "platform/counted.h"
#include "platform/main_thread_dispatcher.h"

namespace tracery::platform::ads {

class MobileAds {
 public:
  MobileAds() = delete;

  // Installs the network that adverts created from now on talk to (null uninstalls it).
  // Adverts already created keep the network they were made with.
  static void setNetwork(Counted<AdNetwork> network);
  // The installed network; null when none is.
  static Counted<AdNetwork> network();

  // Starts the installed network; `completion` runs on its delivering thread. False, and
  // nothing starts, when no network is installed.
  [[nodiscard]] static bool initialise(AdNetwork::InitializationCallback completion);

  // Sets the configuration that every later request is made with.
  static void setRequestConfiguration(const RequestConfiguration& configuration);
  // The configuration in force.
  static RequestConfiguration requestConfiguration();

  // Connects the engine's dispatcher (null disconnects it; the engine does so before the
  // dispatcher goes away).
  static void setMainThreadDispatcher(MainThreadDispatcher* dispatcher);
  // Hands `action` to the main thread, to run during a following frame update. False, and
  // the action is dropped, when no dispatcher is connected.
  [[nodiscard]] static bool runOnMainThread(MainThreadDispatcher::Action action);
  // Runs `action` on the installed network's delivering thread after `seconds` of its time
  // (AdNetwork::deliverAfter). False, and the action is dropped, when no network is installed.
  [[nodiscard]] static bool runAfter(double seconds, AdAction action);
};

}  // namespace tracery::platform::ads
