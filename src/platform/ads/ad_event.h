#pragma once
// One event of an advert: a list of callbacks that any thread may subscribe to, raised by the
// network on its delivering thread. A handler that cannot do its work says why by returning a
// HandlerFailure (no exceptions: the browser build has none): the handlers after it are not
// called, and the network logs the failure and goes on with its other events.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace tracery::platform::ads {

// What an event handler reports: empty when it did its work, else why it failed.
using HandlerFailure = std::optional<std::string>;

template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

// A callable that reports a HandlerFailure: an event's handler (AdCallback<Args...>) or a
// network's work (AdAction). Made from any callable taking Args; one that returns nothing
// always succeeds. It owns a copy of the callable on the heap and calls it through one small
// table per callable type (call, copy, destroy), lighter than std::function, whose own
// machinery would be made again for every handler. Calling an empty one does nothing.
template <class... Args>
class AdCallback {
 public:
  AdCallback() = default;
  AdCallback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, AdCallback> &&
                                             std::is_invocable_v<std::decay_t<F>&, Args...>>>
  AdCallback(F work) {
    if constexpr (IsStdFunction<F>::value) {
      if (!work) return;  // an empty function stays empty
    }
    work_ = new F(std::move(work));
    ops_ = &kOps<F>;
  }
  AdCallback(const AdCallback& other) : work_(other.work_ ? other.ops_->copy(other.work_) : nullptr), ops_(other.ops_) {}
  AdCallback(AdCallback&& other) noexcept
      : work_(std::exchange(other.work_, nullptr)), ops_(std::exchange(other.ops_, nullptr)) {}
  AdCallback& operator=(AdCallback other) noexcept {
    std::swap(work_, other.work_);
    std::swap(ops_, other.ops_);
    return *this;
  }
  ~AdCallback() {
    if (work_) ops_->destroy(work_);
  }

  // Runs the work; what it reports.
  HandlerFailure operator()(Args... args) const {
    if (!work_) return std::nullopt;
    return ops_->call(work_, args...);
  }
  // Whether there is work.
  explicit operator bool() const { return work_ != nullptr; }

 private:
  struct Ops {
    HandlerFailure (*call)(void*, Args...);
    void* (*copy)(const void*);
    void (*destroy)(void*);
  };
  template <class F>
  static HandlerFailure callAs(void* work, Args... args) {
    F& f = *static_cast<F*>(work);
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
      f(args...);
      return std::nullopt;
    } else {
      return f(args...);
    }
  }
  template <class F>
  static constexpr Ops kOps{&callAs<F>, [](const void* work) -> void* { return new F(*static_cast<const F*>(work)); },
                            [](void* work) { delete static_cast<F*>(work); }};

  void* work_ = nullptr;
  const Ops* ops_ = nullptr;
};

// Work run on a network's delivering thread: an event to deliver, a timer's action.
using AdAction = AdCallback<>;

// Runs `action` on the calling thread; a failure it reports is logged ("ads: an event handler
// failed: WHY") and ends that action only.
inline void runLogged(const AdAction& action) {
  if (const HandlerFailure failure = action()) logLine("ads: an event handler failed: " + *failure);
}

template <class... Args>
class AdEvent {
 public:
  using Handler = AdCallback<Args...>;
  using Token = std::uint64_t;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  // Adds a handler, called after those subscribed before it; the token unsubscribes it. The
  // handler returns a HandlerFailure, or nothing (it cannot fail).
  template <class F>
  Token subscribe(F handler) {
    return add(Handler(std::move(handler)));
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

  // Calls every handler in subscription order, on the calling thread, up to the first that
  // fails; returns that failure. The list is copied first, so handlers may subscribe,
  // unsubscribe or raise again without deadlock.
  [[nodiscard]] HandlerFailure raise(Args... args) const {
    std::vector<std::shared_ptr<const Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot.reserve(handlers_.size());
      for (const auto& entry : handlers_) snapshot.push_back(entry.second);
    }
    for (const auto& handler : snapshot) {
      if (!*handler) continue;
      if (HandlerFailure failure = (*handler)(args...)) return failure;
    }
    return std::nullopt;
  }

 private:
  // What subscribe does once the handler is made, shared by every kind of handler.
  Token add(Handler handler) {
    auto stored = std::make_shared<const Handler>(std::move(handler));
    std::lock_guard lock(mutex_);
    Token token = next_++;
    handlers_.emplace_back(token, std::move(stored));
    return token;
  }

  mutable std::mutex mutex_;
  std::vector<std::pair<Token, std::shared_ptr<const Handler>>> handlers_;
  Token next_ = 1;
};

}  // namespace tracery::platform::ads
