/*
 * Simulates an advertising network whose outcomes a caller triggers by hand. Loads queue up per
 * format until loadOk() or loadFail() takes the oldest; show() claims the single full-screen
 * place, which close() frees, while reward() leaves it taken. Outcomes reach the advert on a
 * short-lived thread that the caller joins. State changes under mutex_, which is released before
 * delivery, so handlers may call back into the network without deadlock. Timed events wait in
 * timers_ until advance() moves the clock.
 */
#include "platform/ads/scripted_network.h"
#include "platform/raise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/ads/advert.h"

namespace tracery::platform::ads {

namespace {

// The value indexes pending_, which has three entries, so it must be 0 to 2.
std::size_t slot(AdFormat format) { return static_cast<std::size_t>(format); }

std::string named(std::string_view verb, AdFormat format) {
  return std::string(verb) + " " + std::string(adFormatName(format));
}

// Runs `event` on a thread of its own and waits for it; a handler's failure is logged there.
void deliverElsewhere(const AdAction& event) {
  std::thread delivery([&] { runLogged(event); });
  // The join lets events capture the caller's locals by reference, and means that a handler that
  // never returns blocks the caller too.
  delivery.join();
}

}  // namespace

void ScriptedNetwork::initialise(InitializationCallback completion) {
  note("init");
  if (completion) deliverElsewhere([&] { completion(InitializationStatus{"scripted", true}); });
}

void ScriptedNetwork::load(Counted<Advert> advert, const AdRequest&,
                           const RequestConfiguration&) {
  note(named("load", advert->format()));
  std::lock_guard lock(mutex_);
  pending_[slot(advert->format())].push_back(std::move(advert));
}

void ScriptedNetwork::show(Counted<Advert> advert) {
  note(named("show", advert->format()));
  if (advert->format() == AdFormat::Banner) {
    std::lock_guard lock(mutex_);
    bannerShown_ = true;
    return;
  }
  bool onScreen;
  {
    std::lock_guard lock(mutex_);
    // Testing and claiming the place under one lock keeps two simultaneous shows from both
    // succeeding.
    onScreen = !showing_;
    if (onScreen) showing_ = advert;
  }
  if (onScreen) {
    deliverElsewhere([&] { return advert->deliverOpening(); });
  } else {
    deliverElsewhere([&] {
      return advert->deliverFailedToShow({AdErrorCode::AlreadyShowing, "Another advert is on screen."});
    });
  }
}

void ScriptedNetwork::hide(Counted<Advert> advert) {
  if (advert->format() != AdFormat::Banner) return;
  note("hide banner");
  std::lock_guard lock(mutex_);
  bannerShown_ = false;
}

void ScriptedNetwork::deliver(AdAction event) { deliverElsewhere(event); }

void ScriptedNetwork::deliverAfter(double seconds, AdAction event) {
  std::lock_guard lock(mutex_);
  // A negative or NaN delay counts as 0, yet even then the event waits for an advance(), for which
  // a step of 0 is enough.
  timers_.schedule(now_ + (seconds > 0 ? seconds : 0.0), std::move(event));
}

void ScriptedNetwork::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    TRACERY_RAISE(std::invalid_argument("advance() needs a finite step of 0 seconds or more"));
  }
  std::unique_lock lock(mutex_);
  const double until = now_ + seconds;
  // With the clock at 10, advance(5) runs an event due at 12 with now() reading 12; if that
  // schedules another 2 seconds later, it is due at 14 and runs too, and the clock ends at 15.
  for (;;) {
    const std::optional<double> due = timers_.nextDue();
    if (!due || *due > until) break;
    now_ = std::max(now_, *due);
    std::optional<TimerQueue::Action> event = timers_.popDue(now_);
    lock.unlock();
    if (event) deliverElsewhere(*event);
    // Destroys the action while unlocked, since releasing what it captured may run code that needs
    // the mutex.
    event.reset();
    lock.lock();
  }
  now_ = until;
}

double ScriptedNetwork::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::optional<double> ScriptedNetwork::secondsUntilNextEvent() const {
  std::lock_guard lock(mutex_);
  const std::optional<double> due = timers_.nextDue();
  if (!due) return std::nullopt;
  return std::max(0.0, *due - now_);
}

void ScriptedNetwork::loadOk(AdFormat format) {
  Counted<Advert> advert;
  {
    std::lock_guard lock(mutex_);
    auto& queue = pending_[slot(format)];
    if (queue.empty()) TRACERY_RAISE(std::logic_error("no " + named("load", format) + " is pending"));
    advert = std::move(queue.front());
    queue.pop_front();
  }
  deliverElsewhere([&] { return advert->deliverLoaded(); });
}

void ScriptedNetwork::loadFail(AdFormat format, const std::string& message) {
  Counted<Advert> advert;
  {
    std::lock_guard lock(mutex_);
    auto& queue = pending_[slot(format)];
    if (queue.empty()) TRACERY_RAISE(std::logic_error("no " + named("load", format) + " is pending"));
    advert = std::move(queue.front());
    queue.pop_front();
  }
  // The error code is NoFill whatever the message says.
  deliverElsewhere([&] { return advert->deliverFailedToLoad({AdErrorCode::NoFill, message}); });
}

void ScriptedNetwork::reward(const Reward& earned) {
  Counted<Advert> advert;
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->format() != AdFormat::Rewarded) {
      TRACERY_RAISE(std::logic_error("no rewarded advert is on screen"));
    }
    // Copied, not moved out, so the advert stays on screen and can be rewarded again or closed.
    advert = showing_;
  }
  deliverElsewhere([&] { return advert->deliverEarnedReward(earned); });
}

void ScriptedNetwork::close() {
  Counted<Advert> advert;
  {
    std::lock_guard lock(mutex_);
    if (!showing_) TRACERY_RAISE(std::logic_error("no advert is on screen"));
    // Cleared before delivery, so a handler of the close can show the next advert at once.
    advert = std::exchange(showing_, nullptr);
  }
  note(named("closed", advert->format()));
  deliverElsewhere([&] { return advert->deliverClosed(); });
}

std::size_t ScriptedNetwork::pendingLoads(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return pending_[slot(format)].size();
}

std::optional<AdFormat> ScriptedNetwork::showing() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return std::nullopt;
  return showing_->format();
}

bool ScriptedNetwork::bannerShown() const {
  std::lock_guard lock(mutex_);
  return bannerShown_;
}

void ScriptedNetwork::setListener(Listener listener) {
  std::lock_guard lock(recordMutex_);
  listener_ = std::move(listener);
}

std::vector<std::string> ScriptedNetwork::record() const {
  std::lock_guard lock(recordMutex_);
  return record_;
}

// Callers do not hold mutex_ here, so a slow listener delays other recording but not queries of
// the network's state.
void ScriptedNetwork::note(std::string line) {
  // The listener runs under the lock so that lines reach it in the order they are recorded.
  std::lock_guard lock(recordMutex_);
  if (listener_) listener_(line);
  record_.push_back(std::move(line));
}

}  // namespace tracery::platform::ads
