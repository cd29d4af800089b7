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

namespace tracery::platform::ads {

// What an event handler reports: empty when it did its work, else why it failed.
using HandlerFailure = std::optional<std::string>;

template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

// What every AdCallback is, whatever it takes: a callable owned on the heap and the table it
// is called, copied and destroyed through. The argument travels as a pointer (events take at
// most one), so the owning, the copying and the event lists exist once, not once per signature.
class AdCallbackBase {
 public:
  AdCallbackBase() = default;
  AdCallbackBase(const AdCallbackBase& other);
  AdCallbackBase(AdCallbackBase&& other) noexcept
      : work_(std::exchange(other.work_, nullptr)), ops_(std::exchange(other.ops_, nullptr)) {}
  AdCallbackBase& operator=(AdCallbackBase other) noexcept {
    std::swap(work_, other.work_);
    std::swap(ops_, other.ops_);
    return *this;
  }
  ~AdCallbackBase();

  // Whether there is work.
  explicit operator bool() const { return work_ != nullptr; }

 protected:
  struct Ops {
    HandlerFailure (*call)(void* work, const void* argument);
    void* (*copy)(const void* work);
    void (*destroy)(void* work);
  };

  // Takes ownership of `work`, run through `ops`.
  void own(void* work, const Ops* ops) {
    work_ = work;
    ops_ = ops;
  }
  // Runs the work on `argument` (null when it takes none); nothing when there is no work.
  HandlerFailure invoke(const void* argument) const;

  template <class F>
  static void* copyAs(const void* work) {
    return new F(*static_cast<const F*>(work));
  }
  template <class F>
  static void destroyAs(void* work) {
    delete static_cast<F*>(work);
  }

 private:
  friend class AdEventList;
  void* work_ = nullptr;
  const Ops* ops_ = nullptr;
};

// A callable that reports a HandlerFailure: an event's handler (AdCallback<Args...>, with at
// most one argument) or a network's work (AdAction). Made from any callable taking Args; one
// that returns nothing always succeeds. Calling an empty one does nothing.
template <class... Args>
class AdCallback : public AdCallbackBase {
  static_assert(sizeof...(Args) <= 1, "an advert's event carries at most one argument");

 public:
  AdCallback() = default;
  AdCallback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, AdCallback> &&
                                             std::is_invocable_v<std::decay_t<F>&, Args...>>>
  AdCallback(F work) {
    if constexpr (IsStdFunction<F>::value) {
      if (!work) return;  // an empty function stays empty
    }
    own(new F(std::move(work)), &kOps<F>);
  }

  // Runs the work; what it reports.
  HandlerFailure operator()(Args... args) const {
    if constexpr (sizeof...(Args) == 0) {
      return invoke(nullptr);
    } else {
      return invoke(std::addressof(args)...);
    }
  }

 private:
  template <class F>
  static HandlerFailure callAs(void* work, [[maybe_unused]] const void* argument) {
    F& f = *static_cast<F*>(work);
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
      f(*static_cast<const std::remove_reference_t<Args>*>(argument)...);
      return std::nullopt;
    } else {
      return f(*static_cast<const std::remove_reference_t<Args>*>(argument)...);
    }
  }
  template <class F>
  static constexpr Ops kOps{&callAs<F>, &copyAs<F>, &destroyAs<F>};
};

// Work run on a network's delivering thread: an event to deliver, a timer's action.
using AdAction = AdCallback<>;

// Runs `action` on the calling thread; a failure it reports is logged ("ads: an event handler
// failed: WHY") and ends that action only.
void runLogged(const AdAction& action);

// The handler list behind every AdEvent, whatever its handlers take.
class AdEventList {
 public:
  using Token = std::uint64_t;

  AdEventList() = default;
  AdEventList(const AdEventList&) = delete;
  AdEventList& operator=(const AdEventList&) = delete;

  // Removes a handler. A raise already running on another thread may still call it once.
  void unsubscribe(Token token);
  // Number of handlers subscribed.
  std::size_t subscriberCount() const;

 protected:
  // Adds a handler, called after those subscribed before it; its token.
  Token add(AdCallbackBase handler);
  // Calls every handler in subscription order with `argument`, up to the first that fails.
  HandlerFailure raiseWith(const void* argument) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Token, std::shared_ptr<const AdCallbackBase>>> handlers_;
  Token next_ = 1;
};

template <class... Args>
class AdEvent : public AdEventList {
 public:
  using Handler = AdCallback<Args...>;

  // Adds a handler, called after those subscribed before it; the token unsubscribes it. The
  // handler returns a HandlerFailure, or nothing (it cannot fail).
  template <class F>
  Token subscribe(F handler) {
    return add(Handler(std::move(handler)));
  }

  // Calls every handler in subscription order, on the calling thread, up to the first that
  // fails; returns that failure. The list is copied first, so handlers may subscribe,
  // unsubscribe or raise again without deadlock.
  [[nodiscard]] HandlerFailure raise(Args... args) const {
    if constexpr (sizeof...(Args) == 0) {
      return raiseWith(nullptr);
    } else {
      return raiseWith(std::addressof(args)...);
    }
  }
};

}  // namespace tracery::platform::ads
