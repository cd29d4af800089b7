#pragma once
// FunctionRef<R(A...)>: a borrowed callable, for a function that calls back while it runs
// (walks, visits) and keeps nothing. Two words: the callable's address and one small
// function per callable type that calls it. Unlike std::function it never copies or owns the
// callable, so the callable must outlive it: pass a lambda straight to the call.

#include <type_traits>
#include <utility>

namespace tracery::platform {

template <class Signature>
class FunctionRef;

template <class R, class... A>
class FunctionRef<R(A...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, A...>)
  FunctionRef(F&& f)  // converts from any callable, like std::function
      : callable_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* callable, A... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(callable))(std::forward<A>(args)...);
        }) {}

  // Calls the callable.
  R operator()(A... args) const { return call_(callable_, std::forward<A>(args)...); }

 private:
  void* callable_;
  R (*call_)(void*, A...);
};

}  // namespace tracery::platform
