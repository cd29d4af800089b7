#include "platform/ads/timer_queue.h"

namespace tracery::platform::ads {

TimerQueue::Sequence TimerQueue::schedule(double due, Action action) {
  const Sequence sequence = next_++;
  entries_.push_back(Entry{due, sequence, std::move(action)});
  return sequence;
}

std::optional<double> TimerQueue::nextDue() const {
  std::optional<double> earliest;
  for (const Entry& e : entries_) {
    if (!earliest || e.due < *earliest) earliest = e.due;
  }
  return earliest;
}

std::optional<TimerQueue::Action> TimerQueue::popDue(double now, Sequence before) {
  // A handful wait at most: a scan finds the earliest (by due time, then sequence) that may run.
  Entry* next = nullptr;
  for (Entry& e : entries_) {
    if (e.due > now || e.sequence >= before) continue;
    if (!next || e.due < next->due || (e.due == next->due && e.sequence < next->sequence)) next = &e;
  }
  if (!next) return std::nullopt;
  Action action = std::move(next->action);
  *next = std::move(entries_.back());
  entries_.pop_back();
  return action;
}

}  // namespace tracery::platform::ads
