// Programmer errors around refs stop at an assertion instead of running on into undefined
// behaviour: dereferencing a dead ref, and touching engine objects off the main thread.

#include <gtest/gtest.h>

#include <thread>

#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

// Death tests of the assertions, which builds with NDEBUG leave out.
struct RefDeathTest : ::testing::Test {
  void SetUp() override {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  HeadlessWorld hw;
  Ref<GameObject> empty;
};

TEST_F(RefDeathTest, DereferencingADeadRefStops) {
  GameObject& o = hw.world().createObject("gone");
  Ref<GameObject> ref(o);
  EXPECT_EQ(ref->name(), "gone");
  hw.world().destroy(o);
  EXPECT_EQ(ref.get(), nullptr) << "get() still answers null for a dead ref";
  EXPECT_DEATH(static_cast<void>(ref->name()), "dereferenced a dead or empty Ref");
  EXPECT_DEATH(static_cast<void>((*ref).name()), "dereferenced a dead or empty Ref");
  EXPECT_DEATH(static_cast<void>(empty->name()), "dereferenced a dead or empty Ref");
}

TEST_F(RefDeathTest, EngineObjectsTouchedOffTheMainThreadStop) {
  Ref<GameObject> ref(hw.world().createObject("here"));
  std::thread([&] { EXPECT_EQ(empty.get(), nullptr) << "an empty ref is null on any thread"; }).join();
  EXPECT_DEATH(std::thread([&] { static_cast<void>(ref.get()); }).join(), "main-thread only");
  EXPECT_DEATH(std::thread([&] { hw.world().createObject("there"); }).join(), "main-thread only");
}

TEST(RefTest, AWorldMadeOnAnotherThreadWhileNoneIsAliveOwnsTheObjects) {
  // The first world after every world ended picks the main thread anew, so a run may live
  // on any one thread.
  std::thread([] {
    HeadlessWorld hw;
    Ref<GameObject> ref(hw.world().createObject("worker"));
    hw.frames(1);
    EXPECT_EQ(ref->name(), "worker");
  }).join();
  HeadlessWorld hw;
  EXPECT_EQ(Ref<GameObject>(hw.world().createObject("main"))->name(), "main");
}

}  // namespace
