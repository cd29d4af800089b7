#pragma once
// Actions waiting for a time, run earliest first and, at equal times, in scheduling order.
// Not synchronised: the owner locks around it.

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ads/ad_event.h"

namespace tracery::platform::ads {

class TimerQueue {
 public:
  using Action = AdAction;
  using Sequence = std::uint64_t;

  // Waiting actions by sequence number, the shape an event list keeps its handlers in.
  using Numbered = std::vector<std::pair<Sequence, Action>>;

  // Adds `action`, due at `due` seconds; returns its sequence number (increasing).
  Sequence schedule(double due, Action action);
  // The earliest due time; empty when nothing waits.
  std::optional<double> nextDue() const;
  // Removes and returns the earliest action due at `now` among those scheduled before
  // sequence `before`; empty when there is none. The bound lets a caller run only what was
  // waiting when it started, so actions that schedule more actions cannot keep it busy.
  std::optional<Action> popDue(double now,
                               Sequence before = std::numeric_limits<Sequence>::max());
  // The sequence number the next schedule() will return.
  Sequence nextSequence() const { return next_; }
  // Number of actions waiting.
  std::size_t size() const { return actions_.size(); }
  // Drops every waiting action, handing them back so the caller may release them unlocked.
  Numbered takeAll() {
    due_.clear();
    return std::exchange(actions_, {});
  }

 private:
  // In no order (the queue is searched): each action and, at the same place, its due time.
  Numbered actions_;
  std::vector<double> due_;
  Sequence next_ = 0;
};

}  // namespace tracery::platform::ads
