#pragma once
// Records the events of SDK adverts as short lines ("loaded", "closed", ...), with the thread
// each arrived on, and lets a test wait for events that come from a network's own thread.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_types.h"

namespace tracery::platform::ads::testing {

class AdProbe {
 public:
  // Subscribes to every event `ad` offers; lines are prefixed with `tag` when it is not empty.
  template <class Ad>
  void attach(Ad& ad, const std::string& tag = {}) {
    std::string p = tag.empty() ? "" : tag + " ";
    if constexpr (requires { ad.onAdLoaded(); }) {
      ad.onAdLoaded().subscribe([this, p] { note(p + "loaded"); });
    }
    if constexpr (requires { ad.onAdFailedToLoad(); }) {
      ad.onAdFailedToLoad().subscribe(
          [this, p](const AdError& e) { note(p + "failed to load: " + e.message); });
    }
    if constexpr (requires { ad.onAdOpening(); }) {
      ad.onAdOpening().subscribe([this, p] { note(p + "opening"); });
    }
    if constexpr (requires { ad.onUserEarnedReward(); }) {
      ad.onUserEarnedReward().subscribe([this, p](const Reward& r) {
        note(p + "earned " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
      });
    }
    if constexpr (requires { ad.onAdClosed(); }) {
      ad.onAdClosed().subscribe([this, p] { note(p + "closed"); });
    }
    if constexpr (requires { ad.onAdFailedToShow(); }) {
      ad.onAdFailedToShow().subscribe([this, p](const AdError& e) {
        note(p + (e.code == AdErrorCode::NotReady ? "failed to show: not ready"
                                                  : "failed to show: already showing"));
      });
    }
  }

  // Every line so far, in arrival order.
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The lines so far, then forgets them.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  // The threads events arrived on.
  std::set<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  // Waits (generously: this is not a timing check) until `count` lines have arrived.
  bool waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(60),
                             [&] { return events_.size() >= count; });
  }

 private:
  void note(std::string line) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(line));
      threads_.insert(std::this_thread::get_id());
    }
    arrived_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> events_;
  std::set<std::thread::id> threads_;
};

}  // namespace tracery::platform::ads::testing
