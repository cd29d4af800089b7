#include "platform/ads/timer_queue.h"

namespace tracery::platform::ads {

TimerQueue::Sequence TimerQueue::schedule(double due, Action action) {
  const Sequence sequence = next_++;
  // After every entry due no later: those were scheduled before it.
  auto at = entries_.end();
  while (at != entries_.begin() && (at - 1)->due > due) --at;
  entries_.insert(at, Entry{due, sequence, std::move(action)});
  return sequence;
}

std::optional<double> TimerQueue::nextDue() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.front().due;
}

std::optional<TimerQueue::Action> TimerQueue::popDue(double now, Sequence before) {
  for (auto it = entries_.begin(); it != entries_.end() && it->due <= now; ++it) {
    if (it->sequence >= before) continue;
    Action action = std::move(it->action);
    entries_.erase(it);
    return action;
  }
  return std::nullopt;
}

}  // namespace tracery::platform::ads
