#include "platform/ads/mobile_ads.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace tracery::platform::ads {

namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<AdNetwork> network;
  RequestConfiguration configuration;
  MainThreadDispatcher* dispatcher = nullptr;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void MobileAds::setNetwork(std::shared_ptr<AdNetwork> network) {
  std::shared_ptr<AdNetwork> previous;
  {
    std::lock_guard lock(state().mutex);
    previous = std::exchange(state().network, std::move(network));
  }
  // `previous` may be the last owner of a network with a thread: let it go outside the lock.
}

std::shared_ptr<AdNetwork> MobileAds::network() {
  std::lock_guard lock(state().mutex);
  return state().network;
}

void MobileAds::initialise(AdNetwork::InitializationCallback completion) {
  auto installed = network();
  if (!installed) throw std::logic_error("no advertising network is installed");
  installed->initialise(std::move(completion));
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

void MobileAds::runOnMainThread(MainThreadDispatcher::Action action) {
  // Enqueued under the lock, so a dispatcher disconnected by another thread is never used
  // after its disconnection returned.
  std::lock_guard lock(state().mutex);
  if (!state().dispatcher) throw std::logic_error("no main-thread dispatcher is connected");
  state().dispatcher->enqueue(std::move(action));
}

void MobileAds::runAfter(double seconds, std::function<void()> action) {
  auto installed = network();
  if (!installed) throw std::logic_error("no advertising network is installed");
  installed->deliverAfter(seconds, std::move(action));
}

}  // namespace tracery::platform::ads
