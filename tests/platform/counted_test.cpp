// Counted and CountedWeak: when the object and its allocation go, conversions to a base, owners
// made from inside the object, and a weak lock racing with the last release.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/counted.h"

using namespace tracery::platform;

namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};

// Counts its live instances, and sits after another base so that a conversion moves the pointer.
struct Tracked : Base, CountedFromThis {
  explicit Tracked(std::atomic<int>& live) : live_(live) { ++live_; }
  ~Tracked() override { --live_; }
  Counted<Tracked> self() { return countedFromThis(this); }
  std::atomic<int>& live_;
};

TEST(CountedTest, TheLastOwnerDestroysTheObjectWhileWeakOnesOnlySeeItGo) {
  std::atomic<int> live = 0;
  Counted<Tracked> a = makeCounted<Tracked>(live);
  CountedWeak<Tracked> watch = a;
  Counted<Base> asBase = a;  // a copy through a base
  EXPECT_EQ(asBase.get(), static_cast<Base*>(a.get()));
  Counted<Tracked> fromThis = a->self();
  EXPECT_EQ(fromThis, a);

  a.reset();
  fromThis = nullptr;
  EXPECT_EQ(live, 1) << "a base copy still owns it";
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->base, 1);

  Counted<Base> moved = std::move(asBase);
  EXPECT_FALSE(asBase);
  moved.reset();
  EXPECT_EQ(live, 0) << "the last owner destroyed it";
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(watch.lock()) << "a weak owner cannot bring it back";
  EXPECT_TRUE(CountedWeak<Tracked>().expired());
}

struct Throws {
  Throws() { throw 1; }
};

TEST(CountedTest, AConstructorThatThrowsLeavesNothingBehind) {
  EXPECT_THROW(makeCounted<Throws>(), int);  // the sanitizer builds see a leaked allocation
}

// Threads lock a weak owner while the main thread drops the last strong one: each lock either
// gets the live object or nothing, and the object is destroyed once (TSan and ASan check the rest).
TEST(CountedTest, WeakLocksRaceSafelyWithTheLastRelease) {
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> live = 0;
    Counted<Tracked> owner = makeCounted<Tracked>(live);
    CountedWeak<Tracked> watch = owner;
    std::atomic<bool> go = false;
    std::vector<std::thread> lockers;
    for (int t = 0; t < 3; ++t) {
      lockers.emplace_back([&watch, &go] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
          if (Counted<Tracked> got = watch.lock()) {
            EXPECT_EQ(got->base, 1);
          }
        }
      });
    }
    go = true;
    owner.reset();
    for (std::thread& t : lockers) t.join();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(watch.expired());
  }
}

}  // namespace
