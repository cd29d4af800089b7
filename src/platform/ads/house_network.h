#pragma once
// The game's own advertising network. Loads answer after a latency, filled or not as a seeded
// generator decides against the fill rate; an interstitial's load answered sooner than the
// pacing after the previous interstitial closed fails ("no fill: pacing"). Shown interstitial and rewarded adverts are
// full-screen overlays that the backend draws (overlay()) and feeds taps to (tap(),
// pressClose()): an interstitial's close control works after 1.5 s; a rewarded advert counts
// down 5 s, then reports the reward and may be closed, and closing it earlier earns nothing.
// The banner is a strip across the full width, drawn while banner().visible.
//
// Two ways to run it:
// - Threaded: events arrive on the network's own thread, timed by the steady clock; the
//   destructor stops and joins the thread.
// - Pumped: no thread (the browser build has none); time moves only through advance(), and
//   every event is delivered inside advance(), on its caller's thread.
// Every operation is safe from any thread. Do not let the last owner of a threaded network go
// from inside one of its own event handlers.

#include <functional>
#include <optional>
#include <thread>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/house_banner.h"
#include "platform/ads/house_network_settings.h"
#include "platform/ads/house_overlay.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class HouseNetwork final : public AdNetwork {
 public:
  enum class Mode { Threaded, Pumped };

  // Seconds after an interstitial goes on screen before its close control works.
  static constexpr double kInterstitialCloseDelay = 1.5;
  // Seconds a rewarded advert must be watched to earn its reward.
  static constexpr double kRewardCountdown = 5.0;
  // The banner's height as a fraction of the screen's.
  static constexpr double kBannerHeight = 0.08;
  // The longest wait deliverAfter() keeps (a day); longer ones are cut to it.
  static constexpr double kLongestWait = 86400;
  // Whether this build can run the network on a thread of its own: the browser build, made
  // without threads, runs it pumped only and carries no thread code.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kThreaded = false;
#else
  static constexpr bool kThreaded = true;
#endif

  // Starts the network. Throws std::invalid_argument for unusable settings, and
  // std::logic_error for Threaded in a build without threads.
  explicit HouseNetwork(HouseNetworkSettings settings = {}, Mode mode = Mode::Threaded);
  ~HouseNetwork() override;
  HouseNetwork(const HouseNetwork&) = delete;
  HouseNetwork& operator=(const HouseNetwork&) = delete;

  void initialise(InitializationCallback completion) override;
  void load(Counted<Advert> advert, const AdRequest& request,
            const RequestConfiguration& configuration) override;
  void show(Counted<Advert> advert) override;
  void hide(Counted<Advert> advert) override;
  void deliver(AdAction event) override;
  void deliverAfter(double seconds, AdAction event) override;

  // Seconds of the network's time until its next event is due (0 when one is due now): a
  // load's answer, a timer of deliverAfter (the ads manager's retries), a reward; empty when
  // nothing waits.
  std::optional<double> secondsUntilNextEvent() const;

  // Pumped mode: moves the network's clock on by `seconds` and delivers, in order, the
  // events due by then that were waiting when the call began. Throws std::logic_error in
  // Threaded mode and std::invalid_argument for a negative or non-finite step.
  void advance(double seconds);

  // The full-screen advert on screen; empty when none is.
  std::optional<HouseOverlay> overlay() const;
  // The banner strip.
  HouseBanner banner() const;
  // The player pressed the close control: closes the advert on screen when its close works
  // (and reports the reward first if the countdown has run out). Returns whether it closed.
  bool pressClose();
  // The player tapped at (x, y) in fractions of the screen (origin top-left). Returns whether
  // an overlay took the tap (it takes every tap while on screen); a tap on the close control
  // presses it.
  bool tap(double x, double y);

  // Seconds until the network next changes by itself what it shows or does, for a frame loop
  // that sleeps when calm: the next whole second of an on-screen advert's countdown and, when
  // pumped, secondsUntilNextEvent() (advance() must reach it, a scheduled retry too). A
  // threaded network runs its events itself and calls the wake hook after each. Infinity
  // when nothing waits.
  double secondsUntilDue() const;
  // Threaded: `wake` is called on the network's thread after each event it ran (it must be
  // safe from any thread), so a loop asleep in its event wait comes back to show what changed.
  // Empty: no hook. Pumped networks never call it.
  void setWakeHook(std::function<void()> wake);

  // The settings the network runs with.
  const HouseNetworkSettings& settings() const;
  // How it runs: on its own thread, or moved on by advance().
  Mode mode() const;
  // The reward a rewarded advert grants.
  static Reward reward() { return {"skip", 1}; }

 private:
  struct Core;
  Counted<Core> core_;
  std::thread worker_;
};

}  // namespace tracery::platform::ads
