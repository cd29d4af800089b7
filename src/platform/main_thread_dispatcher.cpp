/*
 * Queues actions under a mutex but runs them outside it, so an action may itself enqueue more.
 */
#include "platform/main_thread_dispatcher.h"

namespace tracery::platform {

void MainThreadDispatcher::enqueue(Action action) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
    wake = wake_;
  }
  // Calling a copy after unlocking lets the hook use the dispatcher without deadlocking on the
  // mutex.
  if (wake) wake();
}

void MainThreadDispatcher::setWakeHook(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void MainThreadDispatcher::drain() {
  std::vector<Action> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& action : batch) action();
}

std::size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace tracery::platform
