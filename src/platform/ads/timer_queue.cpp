/*
 * Keeps timed actions in two unsorted vectors, where the same index holds an action with its
 * sequence number and its due time. schedule() appends to both, and nextDue() and popDue() scan
 * them, so each change must touch both alike.
 */
#include "platform/ads/timer_queue.h"

namespace tracery::platform::ads {

TimerQueue::Sequence TimerQueue::schedule(double due, Action action) {
  const Sequence sequence = next_++;
  actions_.emplace_back(sequence, std::move(action));
  due_.push_back(due);
  return sequence;
}

std::optional<double> TimerQueue::nextDue() const {
  std::optional<double> earliest;
  for (const double due : due_) {
    if (!earliest || due < *earliest) earliest = due;
  }
  return earliest;
}

std::optional<TimerQueue::Action> TimerQueue::popDue(double now, Sequence before) {
  // A handful wait at most: a scan finds the earliest (by due time, then sequence) that may run.
  std::size_t next = actions_.size();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (due_[i] > now || actions_[i].first >= before) continue;
    if (next == actions_.size() || due_[i] < due_[next] ||
        (due_[i] == due_[next] && actions_[i].first < actions_[next].first)) {
      next = i;
    }
  }
  if (next == actions_.size()) return std::nullopt;
  Action action = std::move(actions_[next].second);
  // Fills the gap with the last entry, in both vectors alike; this reorders them, which is
  // harmless because the scan compares times and sequence numbers, not places.
  actions_[next] = std::move(actions_.back());
  actions_.pop_back();
  due_[next] = due_.back();
  due_.pop_back();
  return action;
}

}  // namespace tracery::platform::ads
