#include "platform/ads/mobile_ads.h"

#include <mutex>
#include <utility>

namespace tracery::platform::ads {

namespace {

struct State {
  std::mutex mutex;
  Counted<AdNetwork> network;
  RequestConfiguration configuration;
  MainThreadDispatcher* dispatcher = nullptr;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void MobileAds::setNetwork(Counted<AdNetwork> network) {
  Counted<AdNetwork> previous;
  {
    std::lock_guard lock(state().mutex);
    previous = std::exchange(state().network, std::move(network));
  }
  // `previous` may be the last owner of a network with a thread: let it go outside the lock.
}

Counted<AdNetwork> MobileAds::network() {
  std::lock_guard lock(state().mutex);
  return state().network;
}

bool MobileAds::initialise(AdNetwork::InitializationCallback completion) {
  auto installed = network();
  if (!installed) return false;
  installed->initialise(std::move(completion));
  return true;
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
  std::lock_guard lock(state().mutex);
  state().configuration = configuration;
}

RequestConfiguration MobileAds::requestConfiguration() {
  std::lock_guard lock(state().mutex);
  return state().configuration;
}

void MobileAds::setMainThreadDispatcher(MainThreadDispatcher* dispatcher) {
  std::lock_guard lock(state().mutex);
  state().dispatcher = dispatcher;
}

bool MobileAds::runOnMainThread(MainThreadDispatcher::Action action) {
  // Enqueued under the lock, so a dispatcher disconnected by another thread is never used
  // after its disconnection returned.
  std::lock_guard lock(state().mutex);
  if (!state().dispatcher) return false;
  state().dispatcher->enqueue(std::move(action));
  return true;
}

bool MobileAds::runAfter(double seconds, AdAction action) {
  auto installed = network();
  if (!installed) return false;
  installed->deliverAfter(seconds, std::move(action));
  return true;
}

}  // namespace tracery::platform::ads
