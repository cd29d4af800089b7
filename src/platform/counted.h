#pragma once
// Counted<T>: shared ownership of one object on the heap, with weak observers
// (CountedWeak<T>). The object and its two counts live in one allocation made by
// makeCounted<T>(...); the object is destroyed when the last Counted goes, the allocation
// when the last CountedWeak goes too. Counts are atomic, so copies may be made and dropped
// on any thread (a CountedWeak::lock races safely with the last release), but one Counted
// variable is not to be written by two threads at once, like std::shared_ptr.
//
// Unlike std::shared_ptr there is no control block with a vtable, no custom deleter and no
// aliasing: the count handling is a handful of out-of-line functions shared by every T, and
// the only per-type code is the one function that destroys the object.
// A class that hands out Counted copies of itself derives from CountedFromThis.

#include <atomic>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tracery::platform {

namespace detail {

// The head of a counted allocation: the counts and how to destroy the object behind it.
struct CountedBlock {
  std::atomic<long> strong{1};
  std::atomic<long> weak{1};  // the weak owners, plus one for all the strong ones together
  void (*destroy)(CountedBlock* block);
};

// The allocation of makeCounted<T>: the head, then the object.
template <class T>
struct CountedBox : CountedBlock {
  union {
    T value;
  };
  CountedBox() {}
  ~CountedBox() {}
};

// Adds a strong owner.
void countedRetain(CountedBlock* block) noexcept;
// Drops a strong owner: the last one destroys the object.
void countedRelease(CountedBlock* block) noexcept;
// Adds a weak owner.
void countedRetainWeak(CountedBlock* block) noexcept;
// Drops a weak owner: the last one frees the allocation.
void countedReleaseWeak(CountedBlock* block) noexcept;
// Adds a strong owner unless the object is already gone; whether it did.
bool countedTryRetain(CountedBlock* block) noexcept;
// Raw storage for a box of `size` bytes, freed by the last weak release.
void* countedAllocate(std::size_t size);
// Frees raw storage from countedAllocate.
void countedFree(void* storage) noexcept;

// Frees the storage of a box whose object's constructor threw; dismissed once it is made.
struct CountedStorageGuard {
  void* storage;
  ~CountedStorageGuard() {
    if (storage) countedFree(storage);
  }
};

}  // namespace detail

template <class T>
class CountedWeak;
class CountedFromThis;

template <class T>
class Counted {
 public:
  Counted() noexcept = default;
  Counted(std::nullptr_t) noexcept {}
  Counted(const Counted& other) noexcept : object_(other.object_), block_(other.block_) {
    if (block_) detail::countedRetain(block_);
  }
  Counted(Counted&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), block_(std::exchange(other.block_, nullptr)) {}
  // From a Counted of a derived class.
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Counted(const Counted<U>& other) noexcept : object_(other.object_), block_(other.block_) {
    if (block_) detail::countedRetain(block_);
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Counted(Counted<U>&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), block_(std::exchange(other.block_, nullptr)) {}
  Counted& operator=(Counted other) noexcept {
    std::swap(object_, other.object_);
    std::swap(block_, other.block_);
    return *this;
  }
  ~Counted() {
    if (block_) detail::countedRelease(block_);
  }

  // Lets the object go (destroying it if this was its last owner).
  void reset() noexcept { *this = nullptr; }
  // The object, or null.
  T* get() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  T* operator->() const noexcept { return object_; }
  // Whether there is an object.
  explicit operator bool() const noexcept { return object_ != nullptr; }
  friend bool operator==(const Counted& a, const Counted& b) noexcept { return a.object_ == b.object_; }
  friend bool operator==(const Counted& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

 private:
  template <class U>
  friend class Counted;
  template <class U>
  friend class CountedWeak;
  friend class CountedFromThis;
  template <class U, class... A>
  friend Counted<U> makeCounted(A&&... args);

  // Adopts one strong count already taken on `block`.
  Counted(T* object, detail::CountedBlock* block) noexcept : object_(object), block_(block) {}

  T* object_ = nullptr;
  detail::CountedBlock* block_ = nullptr;
};

template <class T>
class CountedWeak {
 public:
  CountedWeak() noexcept = default;
  CountedWeak(const CountedWeak& other) noexcept : object_(other.object_), block_(other.block_) {
    if (block_) detail::countedRetainWeak(block_);
  }
  CountedWeak(CountedWeak&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), block_(std::exchange(other.block_, nullptr)) {}
  // Observes the object of `strong` (or nothing); also from a Counted of a derived class.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  CountedWeak(const Counted<U>& strong) noexcept : object_(strong.object_), block_(strong.block_) {
    if (block_) detail::countedRetainWeak(block_);
  }
  CountedWeak& operator=(CountedWeak other) noexcept {
    std::swap(object_, other.object_);
    std::swap(block_, other.block_);
    return *this;
  }
  ~CountedWeak() {
    if (block_) detail::countedReleaseWeak(block_);
  }

  // A strong owner of the object, or null once the object is gone.
  Counted<T> lock() const noexcept {
    if (block_ && detail::countedTryRetain(block_)) return Counted<T>(object_, block_);
    return {};
  }
  // Whether the object is gone (or there never was one).
  bool expired() const noexcept { return !block_ || block_->strong.load(std::memory_order_acquire) == 0; }

 private:
  T* object_ = nullptr;
  detail::CountedBlock* block_ = nullptr;
};

// A base for a class that makes Counted copies of itself from inside its own functions; only
// objects made by makeCounted have one.
class CountedFromThis {
 protected:
  CountedFromThis() = default;
  CountedFromThis(const CountedFromThis&) {}  // a copy is a new object with its own counts
  CountedFromThis& operator=(const CountedFromThis&) { return *this; }
  ~CountedFromThis() = default;

  // Another owner of `self` (this object, seen as the class that derives from this one).
  template <class T>
  Counted<T> countedFromThis(T* self) const noexcept {
    detail::countedRetain(block_);
    return Counted<T>(self, block_);
  }

 private:
  template <class U, class... A>
  friend Counted<U> makeCounted(A&&... args);
  detail::CountedBlock* block_ = nullptr;
};

// A new T made from `args`, with one owner.
template <class T, class... A>
Counted<T> makeCounted(A&&... args) {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types are not supported");
  detail::CountedStorageGuard guard{detail::countedAllocate(sizeof(detail::CountedBox<T>))};
  auto* box = new (guard.storage) detail::CountedBox<T>;
  box->destroy = [](detail::CountedBlock* block) { static_cast<detail::CountedBox<T>*>(block)->value.~T(); };
  T* object = new (&box->value) T(std::forward<A>(args)...);
  guard.storage = nullptr;
  if constexpr (std::is_base_of_v<CountedFromThis, T>) object->CountedFromThis::block_ = box;
  return Counted<T>(object, box);
}

}  // namespace tracery::platform
