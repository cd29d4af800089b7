// The two engine services that any thread may feed, the main-thread dispatcher and the log,
// under several producer threads. Meaningful under ThreadSanitizer (the tsan preset).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/headless/headless_world.h"
#include "platform/log.h"
#include "platform/main_thread_dispatcher.h"

using namespace tracery::platform;

namespace {

constexpr int kProducers = 4;

// Runs `produce(k)` on kProducers threads while `consume()` loops on this thread; then joins
// and lets `consume` run once more.
template <class Produce, class Consume>
void withProducers(Produce produce, Consume consume) {
  std::atomic<int> running{kProducers};
  std::vector<std::thread> threads;
  for (int k = 0; k < kProducers; ++k) {
    threads.emplace_back([&, k] {
      produce(k);
      running.fetch_sub(1);
    });
  }
  while (running.load() > 0) consume();
  for (auto& t : threads) t.join();
  consume();
}

TEST(DispatcherThreadsTest, EveryActionRunsOnceOnTheDrainingThreadInEachProducersOrder) {
  constexpr int kActions = 5000;
  MainThreadDispatcher dispatcher;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kProducers);  // touched by the drain only
  int offThread = 0;
  withProducers(
      [&](int k) {
        for (int i = 0; i < kActions; ++i) {
          dispatcher.enqueue([&, k, i] {
            if (std::this_thread::get_id() != mainThread) ++offThread;
            seen[static_cast<std::size_t>(k)].push_back(i);
          });
        }
      },
      [&] { dispatcher.drain(); });
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(dispatcher.pending(), 0u);
  for (int k = 0; k < kProducers; ++k) {
    const auto& got = seen[static_cast<std::size_t>(k)];
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kActions)) << "producer " << k;
    for (int i = 0; i < kActions; ++i) ASSERT_EQ(got[static_cast<std::size_t>(i)], i) << "producer " << k;
  }
}

TEST(DispatcherThreadsTest, ActionsFedDuringFramesChangeTheWorldOnTheMainThread) {
  // The shape of the advertising events: other threads hand work to the world, which runs it
  // inside a frame, where touching game objects is safe.
  HeadlessWorld hw;
  GameObject& target = hw.world().createObject("target");
  int handled = 0;
  constexpr int kActions = 500;
  withProducers(
      [&](int) {
        for (int i = 0; i < kActions; ++i) {
          hw.world().dispatcher().enqueue([&] {
            ++handled;
            target.setName("target" + std::to_string(handled));
          });
        }
      },
      [&] { hw.frames(1); });
  EXPECT_EQ(handled, kProducers * kActions);
  EXPECT_EQ(target.name(), "target" + std::to_string(kProducers * kActions));
}

TEST(LogThreadsTest, LinesFromManyThreadsAreAllCapturedInEachThreadsOrderAndSunkInCaptureOrder) {
  constexpr int kLines = 2000;
  Log& log = Log::get();
  log.clear();
  std::vector<std::string> sunk;  // written under the log's lock
  log.setSink([&](const std::string& line) { sunk.push_back(line); });
  std::size_t largestSeen = 0;
  withProducers(
      [&](int k) {
        for (int i = 0; i < kLines; ++i) logLine("t" + std::to_string(k) + " " + std::to_string(i));
      },
      [&] { largestSeen = std::max(largestSeen, log.lines().size()); });
  log.setSink(nullptr);

  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kProducers * kLines));
  EXPECT_EQ(sunk, lines);
  std::vector<int> next(kProducers, 0);
  for (const std::string& line : lines) {
    const int k = std::stoi(line.substr(1));
    const int i = std::stoi(line.substr(line.find(' ') + 1));
    ASSERT_EQ(i, next[static_cast<std::size_t>(k)]++) << line;
  }
  log.clear();
}

TEST(LogThreadsTest, SinkCanBeReplacedAndLinesReadWhileThreadsWrite) {
  Log& log = Log::get();
  log.clear();
  std::atomic<int> sunk{0};
  int round = 0;
  withProducers(
      [&](int k) {
        for (int i = 0; i < 1000; ++i) logLine("w" + std::to_string(k));
      },
      [&] {
        if (++round % 2) log.setSink([&](const std::string&) { sunk.fetch_add(1); });
        else log.setSink(nullptr);
        (void)log.lines();
      });
  log.setSink(nullptr);
  EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(kProducers * 1000));
  EXPECT_LE(sunk.load(), kProducers * 1000);
  log.clear();
}

}  // namespace
