#include "platform/ads/timer_queue.h"

namespace tracery::platform::ads {

TimerQueue::Sequence TimerQueue::schedule(double due, Action action) {
  Sequence sequence = next_++;
  entries_.emplace(std::pair{due, sequence}, std::move(action));
  return sequence;
}

std::optional<double> TimerQueue::nextDue() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.begin()->first.first;
}

std::optional<TimerQueue::Action> TimerQueue::popDue(double now, Sequence before) {
  for (auto it = entries_.begin(); it != entries_.end() && it->first.first <= now; ++it) {
    if (it->first.second >= before) continue;
    Action action = std::move(it->second);
    entries_.erase(it);
    return action;
  }
  return std::nullopt;
}

}  // namespace tracery::platform::ads
