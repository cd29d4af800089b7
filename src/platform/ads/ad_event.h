#pragma once
// One event of an advert: a list of callbacks that any thread may subscribe to, raised by the
// network on its delivering thread. A handler that cannot do its work says why by returning a
// HandlerFailure (no exceptions: the browser build has none): the handlers after it are not
// called, and the network logs the failure and goes on with its other events.

#include <atomic>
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

// What every AdCallback is, whatever it takes: a callable owned on the heap with the count of
// its owners and the table it is called and destroyed through. Copies share the one callable
// (like the copies of a std::shared_ptr), and the argument travels as a pointer (events take at
// most one), so the owning, the copying and the event lists exist once, not once per signature
// or per callable.
class AdCallbackBase {
 public:
  AdCallbackBase() = default;
  AdCallbackBase(const AdCallbackBase& other) noexcept;
  AdCallbackBase(AdCallbackBase&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  AdCallbackBase& operator=(AdCallbackBase other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~AdCallbackBase();

  // Whether there is work.
  explicit operator bool() const { return block_ != nullptr; }

 protected:
  struct Block;
  struct Ops {
    HandlerFailure (*call)(Block* block, const void* argument);
    void (*destroy)(Block* block);
  };
  struct Block {
    explicit Block(const Ops* o) : ops(o) {}
    std::atomic<long> owners{1};
    const Ops* ops;
  };
  template <class F>
  struct Holder final : Block {
    Holder(const Ops* o, F&& f) : Block(o), work(std::move(f)) {}
    F work;
  };

  // Takes ownership of `block` (one owner: this).
  void own(Block* block) { block_ = block; }
  // Runs the work on `argument` (null when it takes none); nothing when there is no work.
  HandlerFailure invoke(const void* argument) const;

  template <class F>
  static void destroyAs(Block* block) {
    delete static_cast<Holder<F>*>(block);
  }

 private:
  friend class AdEventList;
  Block* block_ = nullptr;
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
    own(new Holder<F>(&kOps<F>, std::move(work)));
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
  static HandlerFailure callAs(Block* block, [[maybe_unused]] const void* argument) {
    F& f = static_cast<Holder<F>*>(block)->work;
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
      f(*static_cast<const std::remove_reference_t<Args>*>(argument)...);
      return std::nullopt;
    } else {
      return f(*static_cast<const std::remove_reference_t<Args>*>(argument)...);
    }
  }
  template <class F>
  static constexpr Ops kOps{&callAs<F>, &destroyAs<F>};

  // The event lists keep every handler, whatever it takes, in the one shape of an action: they
  // alone know what to pass it.
  friend class AdEventList;
  explicit AdCallback(AdCallbackBase&& erased) : AdCallbackBase(std::move(erased)) {}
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
  // Adds a handler that does not read what the event carries, so any event may take it;
  // called after those subscribed before it. The token unsubscribes it.
  Token listen(AdAction handler) { return add(std::move(handler)); }

 protected:
  // Adds a handler, called after those subscribed before it; its token.
  Token add(AdCallbackBase handler);
  // Calls every handler in subscription order with `argument`, up to the first that fails.
  HandlerFailure raiseWith(const void* argument) const;

 private:
  mutable std::mutex mutex_;
  // In subscription order (tokens grow along it).
  std::vector<std::pair<Token, AdAction>> handlers_;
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
  // fails; returns that failure. Handlers may subscribe, unsubscribe or raise again without
  // deadlock: one subscribed meanwhile is first called by the next raise, one unsubscribed
  // meanwhile is not called again.
  [[nodiscard]] HandlerFailure raise(Args... args) const {
    if constexpr (sizeof...(Args) == 0) {
      return raiseWith(nullptr);
    } else {
      return raiseWith(std::addressof(args)...);
    }
  }
};

}  // namespace tracery::platform::ads
