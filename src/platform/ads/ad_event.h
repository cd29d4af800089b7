#pragma once
// One event of an advert: a list of callbacks that any thread may subscribe to, raised by the
// network on its delivering thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tracery::platform::ads {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  // Adds a handler, called after those subscribed before it; the token unsubscribes it.
  Token subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    Token token = next_++;
    handlers_.emplace_back(token, std::make_shared<const Handler>(std::move(handler)));
    return token;
  }

  // Removes a handler. A raise already running on another thread may still call it once.
  void unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }

  // Number of handlers subscribed.
  std::size_t subscriberCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

  // Calls every handler in subscription order, on the calling thread. The list is copied
  // first, so handlers may subscribe, unsubscribe or raise again without deadlock.
  void raise(Args... args) const {
    std::vector<std::shared_ptr<const Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot.reserve(handlers_.size());
      for (const auto& entry : handlers_) snapshot.push_back(entry.second);
    }
    for (const auto& handler : snapshot) {
      if (*handler) (*handler)(args...);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Token, std::shared_ptr<const Handler>>> handlers_;
  Token next_ = 1;
};

}  // namespace tracery::platform::ads
