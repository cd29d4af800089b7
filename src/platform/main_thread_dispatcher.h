#pragma once
// A queue of actions that any thread may feed and the main thread drains once a frame.

#include <deque>
#include <functional>
#include <mutex>

namespace tracery::platform {

class MainThreadDispatcher {
 public:
  using Action = std::function<void()>;

  // Hands an action to the main thread; safe from any thread.
  void enqueue(Action action);
  // Runs, in order, the actions handed over before this call (main thread only). Actions
  // enqueued while draining wait for the next drain.
  void drain();
  // Number of actions waiting.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Action> queue_;
};

}  // namespace tracery::platform
