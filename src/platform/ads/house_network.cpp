#include "platform/ads/house_network.h"
#include "platform/raise.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <random>
#include <stdexcept>
#include <utility>

#include "platform/ads/advert.h"
#include "platform/ads/house_promotion.h"
#include "platform/ads/timer_queue.h"
#include "platform/log.h"

namespace tracery::platform::ads {

namespace {

using Clock = std::chrono::steady_clock;

constexpr HouseOverlay::Rect kCloseControl{0.84, 0.03, 0.12, 0.07};

// What the network tells an advert, queued to run on the delivering thread: one type for every
// answer, holding the advert until it has run.
struct AdvertEvent {
  enum Kind { Loaded, FailedToLoad, Opening, Closed, EarnedReward, FailedToShow };
  Counted<Advert> advert;
  Kind kind;
  AdError error{};

  HandlerFailure operator()() const {
    switch (kind) {
      case Loaded: return advert->deliverLoaded();
      case FailedToLoad: return advert->deliverFailedToLoad(error);
      case Opening: return advert->deliverOpening();
      case Closed: return advert->deliverClosed();
      case EarnedReward: return advert->deliverEarnedReward(HouseNetwork::reward());
      case FailedToShow: return advert->deliverFailedToShow(error);
    }
    return std::nullopt;
  }
};

}  // namespace

// Everything the worker thread touches lives here and is shared with it, so the thread can
// finish its current event safely even if the HouseNetwork goes away meanwhile.
struct HouseNetwork::Core {
  struct Showing {
    Counted<Advert> advert;
    double shownAt = 0;
    bool earned = false;
    std::uint64_t id = 0;
  };

  Core(HouseNetworkSettings s, Mode m) : settings(s), mode(m), fill(s.seed) {}

  const HouseNetworkSettings settings;
  const Mode mode;
  const Clock::time_point epoch = Clock::now();

  mutable std::mutex mutex;
  std::condition_variable wake;
  TimerQueue timers;
  bool stopping = false;
  double pumpedNow = 0;
  std::mt19937_64 fill;
  Showing showing;  // no advert: none is on screen
  std::uint64_t nextShowId = 1;
  Counted<Advert> banner;
  bool bannerShown = false;
  std::optional<double> interstitialClosedAt;
  std::function<void()> wakeHook;

  // Whether an interstitial's load answered at `due` comes too soon after the last close.
  bool pacedLocked(double due) const {
    return settings.pacingSeconds > 0 && interstitialClosedAt && due < *interstitialClosedAt + settings.pacingSeconds;
  }

  double nowLocked() const {
    // A build without threads runs pumped only, and carries no clock.
    if (!kThreaded || mode == Mode::Pumped) return pumpedNow;
    return std::chrono::duration<double>(Clock::now() - epoch).count();
  }

  // Seconds until the next event is due (0: now); empty when none waits.
  std::optional<double> secondsUntilNextEventLocked() const {
    const std::optional<double> due = timers.nextDue();
    if (!due) return std::nullopt;
    return std::max(0.0, *due - nowLocked());
  }

  void scheduleLocked(double due, TimerQueue::Action action) {
    timers.schedule(due, std::move(action));
    if constexpr (kThreaded) wake.notify_one();
  }

  // Queues `kind` for `advert` at `due` (with `message` for a failure).
  void tellLocked(double due, Counted<Advert> advert, AdvertEvent::Kind kind,
                  AdErrorCode code = AdErrorCode::NoFill, const char* message = "") {
    scheduleLocked(due, AdvertEvent{std::move(advert), kind, {code, message}});
  }

  // Draws whether the next load fills: a uniform number in [0, 1) against the fill rate,
  // made from the generator's bits so it is the same on every standard library.
  bool drawFillLocked() {
    double u = static_cast<double>(fill() >> 11) * 0x1.0p-53;
    return u < settings.fillRate;
  }

  // The rewarded advert `id` has been watched through: report the reward once.
  HandlerFailure rewardDue(std::uint64_t id) {
    Counted<Advert> advert;
    {
      std::lock_guard lock(mutex);
      if (!showing.advert || showing.id != id || showing.earned) return std::nullopt;
      showing.earned = true;
      advert = showing.advert;
    }
    return advert->deliverEarnedReward(HouseNetwork::reward());
  }

  void run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      std::optional<double> due = timers.nextDue();
      if (!due) {
        wake.wait(lock);
        continue;
      }
      if (*due > nowLocked()) {
        auto at = epoch + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(*due));
        wake.wait_until(lock, at);
        continue;
      }
      std::optional<TimerQueue::Action> event = timers.popDue(nowLocked());
      const std::function<void()> wakeAfter = event ? wakeHook : nullptr;
      lock.unlock();
      if (event) runLogged(*event);  // a failing handler ends that event only
      event.reset();  // releases the advert it held, outside the lock
      if (wakeAfter) wakeAfter();
      lock.lock();
    }
  }
};

HouseNetwork::HouseNetwork(HouseNetworkSettings settings, Mode mode) {
  if (std::string problem = settings.problem(); !problem.empty()) {
    TRACERY_RAISE(std::invalid_argument(problem));
  }
  if (!kThreaded && mode == Mode::Threaded) {
    TRACERY_RAISE(std::logic_error("this build has no threads: run the house network pumped"));
  }
  core_ = makeCounted<Core>(settings, mode);
  if constexpr (kThreaded) {
    if (mode == Mode::Threaded) worker_ = std::thread([core = core_] { core->run(); });
  }
}

HouseNetwork::~HouseNetwork() {
  {
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  if constexpr (kThreaded) {
    core_->wake.notify_all();
    if (worker_.joinable()) {
      // Only when the last owner let go inside one of our own handlers: the worker cannot join
      // itself, so it is left to return from that handler and end, holding the core.
      if (worker_.get_id() == std::this_thread::get_id()) {
        worker_.detach();
        return;
      }
      worker_.join();
    }
  }
  TimerQueue::Numbered dropped;
  Counted<Advert> banner;
  Core::Showing showing;
  {
    std::lock_guard lock(core_->mutex);
    dropped = core_->timers.takeAll();
    banner = std::move(core_->banner);
    showing = std::move(core_->showing);
  }
}

void HouseNetwork::initialise(InitializationCallback completion) {
  if (!completion) return;
  std::lock_guard lock(core_->mutex);
  core_->scheduleLocked(core_->nowLocked(), [completion = std::move(completion)] {
    completion(InitializationStatus{"house", true});
  });
}

void HouseNetwork::load(Counted<Advert> advert, const AdRequest&,
                        const RequestConfiguration&) {
  std::lock_guard lock(core_->mutex);
  double due = core_->nowLocked() + core_->settings.latencySeconds;
  const bool paced = advert->format() == AdFormat::Interstitial && core_->pacedLocked(due);
  if (!paced && core_->drawFillLocked()) {
    core_->tellLocked(due, std::move(advert), AdvertEvent::Loaded);
  } else {
    core_->tellLocked(due, std::move(advert), AdvertEvent::FailedToLoad, AdErrorCode::NoFill,
                      paced ? "no fill: pacing" : "No fill.");
  }
}

void HouseNetwork::show(Counted<Advert> advert) {
  std::lock_guard lock(core_->mutex);
  if (advert->format() == AdFormat::Banner) {
    core_->banner = std::move(advert);
    core_->bannerShown = true;
    return;
  }
  double now = core_->nowLocked();
  if (core_->showing.advert) {
    core_->tellLocked(now, std::move(advert), AdvertEvent::FailedToShow, AdErrorCode::AlreadyShowing,
                      "Another advert is on screen.");
    return;
  }
  std::uint64_t id = core_->nextShowId++;
  core_->showing = Core::Showing{advert, now, false, id};
  if (advert->format() == AdFormat::Rewarded) {
    core_->scheduleLocked(now + kRewardCountdown,
                          [core = CountedWeak<Core>(core_), id]() -> HandlerFailure {
                            if (auto c = core.lock()) return c->rewardDue(id);
                            return std::nullopt;
                          });
  }
  core_->tellLocked(now, std::move(advert), AdvertEvent::Opening);
}

void HouseNetwork::hide(Counted<Advert> advert) {
  std::lock_guard lock(core_->mutex);
  if (advert == core_->banner) core_->bannerShown = false;
}

void HouseNetwork::deliver(AdAction event) {
  std::lock_guard lock(core_->mutex);
  core_->scheduleLocked(core_->nowLocked(), std::move(event));
}

void HouseNetwork::deliverAfter(double seconds, AdAction event) {
  std::lock_guard lock(core_->mutex);
  // Bounded like a latency, far from the overflow of the clock's arithmetic; NaN waits for nothing.
  const double wait = seconds > 0 ? std::min(seconds, kLongestWait) : 0.0;
  core_->scheduleLocked(core_->nowLocked() + wait, std::move(event));
}

std::optional<double> HouseNetwork::secondsUntilNextEvent() const {
  std::lock_guard lock(core_->mutex);
  return core_->secondsUntilNextEventLocked();
}

void HouseNetwork::advance(double seconds) {
  if (core_->mode != Mode::Pumped) {
    TRACERY_RAISE(std::logic_error("advance() is for a pumped house network"));
  }
  if (!std::isfinite(seconds) || seconds < 0) {
    TRACERY_RAISE(std::invalid_argument("advance() needs a finite step of 0 seconds or more"));
  }
  std::unique_lock lock(core_->mutex);
  core_->pumpedNow += seconds;
  const TimerQueue::Sequence waiting = core_->timers.nextSequence();
  while (auto event = core_->timers.popDue(core_->pumpedNow, waiting)) {
    lock.unlock();
    runLogged(*event);
    event.reset();
    lock.lock();
  }
}

std::optional<HouseOverlay> HouseNetwork::overlay() const {
  std::lock_guard lock(core_->mutex);
  const Core::Showing& s = core_->showing;
  if (!s.advert) return std::nullopt;
  HouseOverlay o;
  o.format = s.advert->format();
  o.secondsShown = std::max(0.0, core_->nowLocked() - s.shownAt);
  o.rewardEarned = s.earned;
  if (o.format == AdFormat::Interstitial) {
    o.secondsUntilClose = std::max(0.0, kInterstitialCloseDelay - o.secondsShown);
  } else if (!s.earned) {
    o.secondsUntilReward = std::max(0.0, kRewardCountdown - o.secondsShown);
  }
  o.closeEnabled = o.secondsUntilClose == 0;
  o.promotion = housePromotion(o.format);
  o.closeControl = kCloseControl;
  return o;
}

HouseBanner HouseNetwork::banner() const {
  std::lock_guard lock(core_->mutex);
  HouseBanner b;
  b.visible = core_->bannerShown && core_->banner && core_->banner->isLoaded();
  b.position = core_->banner ? core_->banner->position() : AdPosition::Bottom;
  b.heightFraction = kBannerHeight;
  b.promotion = housePromotion(AdFormat::Banner);
  return b;
}

bool HouseNetwork::pressClose() {
  std::lock_guard lock(core_->mutex);
  Core::Showing& s = core_->showing;
  if (!s.advert) return false;
  double now = core_->nowLocked();
  double shown = now - s.shownAt;
  if (s.advert->format() == AdFormat::Interstitial && shown < kInterstitialCloseDelay) {
    return false;
  }
  Counted<Advert> advert = s.advert;
  if (advert->format() == AdFormat::Rewarded && !s.earned && shown >= kRewardCountdown) {
    // The countdown ran out but its timer has not fired yet: the reward still comes first.
    s.earned = true;
    core_->tellLocked(now, advert, AdvertEvent::EarnedReward);
  }
  if (advert->format() == AdFormat::Interstitial) core_->interstitialClosedAt = now;
  core_->showing = {};
  core_->tellLocked(now, std::move(advert), AdvertEvent::Closed);
  return true;
}

bool HouseNetwork::tap(double x, double y) {
  if (!overlay()) return false;
  if (kCloseControl.contains(x, y)) pressClose();
  return true;
}

double HouseNetwork::secondsUntilDue() const {
  std::lock_guard lock(core_->mutex);
  double due = std::numeric_limits<double>::infinity();
  // Pumped, the next event waits for a frame to advance() to it (an advert's answer, a
  // retry's timer); threaded, the worker runs it and calls the wake hook.
  if (core_->mode == Mode::Pumped) {
    if (const std::optional<double> next = core_->secondsUntilNextEventLocked()) due = *next;
  }
  if (core_->showing.advert) {
    // The countdown on screen shows whole seconds: the next one is the fraction left of this.
    const Core::Showing& s = core_->showing;
    const double shown = core_->nowLocked() - s.shownAt;
    const double left = s.advert->format() == AdFormat::Interstitial ? kInterstitialCloseDelay - shown
                        : s.earned                                   ? 0.0
                                                                     : kRewardCountdown - shown;
    if (left > 0) {
      const double fraction = left - std::floor(left);
      due = std::min(due, fraction > 0 ? fraction : 1.0);
    }
  }
  return due;
}

void HouseNetwork::setWakeHook(std::function<void()> wake) {
  std::lock_guard lock(core_->mutex);
  core_->wakeHook = std::move(wake);
}

const HouseNetworkSettings& HouseNetwork::settings() const { return core_->settings; }
HouseNetwork::Mode HouseNetwork::mode() const { return core_->mode; }

}  // namespace tracery::platform::ads
