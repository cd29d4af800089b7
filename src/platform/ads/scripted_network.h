#pragma once
// The network of tests and the scripted runner: nothing completes until the test says so.
// Each event is delivered on a fresh thread (never the caller's, never the main thread), and
// the call that delivers it returns once delivery has finished; a handler's failure is logged
// ("ads: an event handler failed: WHY"), as the house network logs it. Timed events (deliverAfter) wait for the network's own
// clock, which only advance() moves (the runner moves it on with every frame). Every
// operation is safe from any thread.
//
// What the network sees is recorded as lines: "init", "load FORMAT", "show FORMAT",
// "hide banner", "closed FORMAT" (FORMAT being banner, interstitial or rewarded).

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/timer_queue.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class ScriptedNetwork final : public AdNetwork {
 public:
  using Listener = std::function<void(const std::string&)>;

  ScriptedNetwork() = default;

  void initialise(InitializationCallback completion) override;
  void load(Counted<Advert> advert, const AdRequest& request,
            const RequestConfiguration& configuration) override;
  void show(Counted<Advert> advert) override;
  void hide(Counted<Advert> advert) override;
  void deliver(AdAction event) override;
  void deliverAfter(double seconds, AdAction event) override;

  // Moves the network's clock on by `seconds` and delivers, earliest first, every timed event
  // due by then, also those that the delivered ones schedule within the step (the clock reads
  // each event's due time while it runs). Throws std::invalid_argument for a negative or
  // non-finite step.
  void advance(double seconds);
  // The network's clock: the seconds advance() has moved it on.
  double now() const;
  // Seconds until the next timed event is due; empty when none waits.
  std::optional<double> secondsUntilNextEvent() const;

  // The oldest pending load of `format` completes. Throws std::logic_error when none is pending.
  void loadOk(AdFormat format);
  // The oldest pending load of `format` fails with `message`. Throws std::logic_error when
  // none is pending.
  void loadFail(AdFormat format, const std::string& message = "No fill");
  // The rewarded advert on screen reports `earned` (may be repeated). Throws
  // std::logic_error when no rewarded advert is on screen.
  void reward(const Reward& earned = defaultReward());
  // The advert on screen closes. Throws std::logic_error when none is on screen.
  void close();

  // Number of loads of `format` not yet completed.
  std::size_t pendingLoads(AdFormat format) const;
  // Format of the full-screen advert on screen; empty when none is.
  std::optional<AdFormat> showing() const;
  // Whether the banner was last asked to show (and not hidden since).
  bool bannerShown() const;

  // Calls `listener` with every line as it is recorded, on the thread that caused it. The
  // listener must not call back into the network.
  void setListener(Listener listener);
  // Every line recorded so far.
  std::vector<std::string> record() const;

  // The reward that reward() reports unless told otherwise.
  static Reward defaultReward() { return {"skip", 1}; }

 private:
  void note(std::string line);

  mutable std::mutex mutex_;
  std::array<std::deque<Counted<Advert>>, 3> pending_;
  Counted<Advert> showing_;
  bool bannerShown_ = false;
  TimerQueue timers_;
  double now_ = 0;

  mutable std::mutex recordMutex_;
  std::vector<std::string> record_;
  Listener listener_;
};

}  // namespace tracery::platform::ads
