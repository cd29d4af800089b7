#pragma once
// A network for tests that want to deliver advert events themselves, from threads of their
// choosing and in any order: it only records what it is asked. Loads wait in a list per
// format, a shown full-screen advert waits in the list of adverts on screen, and events the
// SDK raises itself (failed-to-show) and timed events (the manager's retries) wait to be run.

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/advert.h"

namespace tracery::testing {

class ManualNetwork final : public platform::ads::AdNetwork {
 public:
  using Advert = platform::ads::Advert;
  using AdFormat = platform::ads::AdFormat;

  void initialise(InitializationCallback completion) override {
    note("init");
    if (completion) completion(platform::ads::InitializationStatus{"manual", true});
  }
  void load(platform::Counted<Advert> advert, const platform::ads::AdRequest&,
            const platform::ads::RequestConfiguration& configuration) override {
    const bool unspecified = configuration.tagForChildDirectedTreatment() ==
                             platform::ads::TagForChildDirectedTreatment::Unspecified;
    note("load " + std::string(platform::ads::adFormatName(advert->format())) +
         (unspecified ? "" : " (tagged)"));
    std::lock_guard lock(mutex_);
    pending_[slot(advert->format())].push_back(std::move(advert));
  }
  void show(platform::Counted<Advert> advert) override {
    note("show " + std::string(platform::ads::adFormatName(advert->format())));
    if (advert->format() == AdFormat::Banner) return;
    std::lock_guard lock(mutex_);
    showing_.push_back(std::move(advert));
  }
  void hide(platform::Counted<Advert>) override { note("hide banner"); }
  void deliver(platform::ads::AdAction event) override {
    std::lock_guard lock(mutex_);
    deferred_.push_back(std::move(event));
  }
  void deliverAfter(double seconds, platform::ads::AdAction event) override {
    std::lock_guard lock(mutex_);
    timed_.push_back({seconds, std::move(event)});
  }

  // An event asked for after a wait.
  struct Timed {
    double seconds;
    std::function<void()> event;
  };

  // The loads of `format` asked so far and not yet taken, oldest first.
  std::vector<platform::Counted<Advert>> takePending(AdFormat format) {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_[slot(format)], {});
  }
  // The full-screen adverts put on screen and not yet taken.
  std::vector<platform::Counted<Advert>> takeShowing() {
    std::lock_guard lock(mutex_);
    return std::exchange(showing_, {});
  }
  // The events the SDK raised itself, not yet run.
  std::vector<std::function<void()>> takeDeferred() {
    std::lock_guard lock(mutex_);
    return std::exchange(deferred_, {});
  }
  // The timed events asked for and not yet taken, in the order asked.
  std::vector<Timed> takeTimed() {
    std::lock_guard lock(mutex_);
    return std::exchange(timed_, {});
  }
  // What the network was asked, in order ("init", "load rewarded", "show banner", ...).
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Stops recording calls (a long run would otherwise keep every one).
  void stopRecording() { recording_ = false; }

 private:
  static std::size_t slot(AdFormat format) { return static_cast<std::size_t>(format); }
  void note(std::string line) {
    if (!recording_) return;
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
  }

  mutable std::mutex mutex_;
  std::array<std::vector<platform::Counted<Advert>>, 3> pending_;
  std::vector<platform::Counted<Advert>> showing_;
  std::vector<std::function<void()>> deferred_;
  std::vector<Timed> timed_;
  std::vector<std::string> calls_;
  std::atomic<bool> recording_{true};
};

}  // namespace tracery::testing
