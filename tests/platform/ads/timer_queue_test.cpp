/*
 * Checks that a timer queue hands out actions by due time, then in scheduling order, and holds
 * back those scheduled after a sequence bound was taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/timer_queue.h"

namespace tracery::platform::ads {
namespace {

TEST(TimerQueue, RunsByDueTimeThenSchedulingOrderAndHonoursTheBound) {
  TimerQueue queue;
  std::string ran;
  // Scheduled before the earlier ones, so "abc" cannot come from insertion order.
  queue.schedule(2.0, [&] { ran += 'c'; });
  queue.schedule(1.0, [&] { ran += 'a'; });
  queue.schedule(1.0, [&] { ran += 'b'; });
  EXPECT_EQ(queue.nextDue(), 1.0);

  EXPECT_FALSE(queue.popDue(0.5)) << "nothing due yet";
  const auto bound = queue.nextSequence();
  queue.schedule(1.0, [&] { ran += 'd'; });  // scheduled after the bound was taken
  while (auto action = queue.popDue(5.0, bound)) (*action)();
  EXPECT_EQ(ran, "abc");
  ASSERT_EQ(queue.size(), 1u);
  (*queue.popDue(5.0))();
  EXPECT_EQ(ran, "abcd");
  EXPECT_FALSE(queue.nextDue());
}

}  // namespace
}  // namespace tracery::platform::ads
