#pragma once
// A queue of actions that any thread may feed and the main thread drains once a frame.

#include <vector>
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
  // `wake` is called after every enqueue, on the enqueuing thread (so it must be safe from any
  // thread): a frame loop asleep in its event wait comes back to drain. Empty: no hook.
  void setWakeHook(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::vector<Action> queue_;
  std::function<void()> wake_;
};

}  // namespace tracery::platform
