#include "progress/records.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/backends/headless/headless_world.h"
#include "progress/game_manager.h"
#include "scenes/scenes.h"

namespace tracery {
namespace {

struct RecordsTest : ::testing::Test {
  void SetUp() override { registerScenes(); }
  std::optional<int> stored(const std::string& key) {
    if (!hw.prefs().hasKey(key)) return std::nullopt;
    return hw.prefs().getInt(key, 0);
  }
  platform::HeadlessWorld hw;
  GameManager& gm = GameManager::Instance();
};

TEST_F(RecordsTest, TheBestTimeIsTheFirstFinishThenOnlyAFasterOne) {
  const struct {
    int seconds;
    bool newBest;
    int best;
  } finishes[] = {{40, true, 40}, {55, false, 40}, {40, false, 40}, {12, true, 12}, {0, true, 0}};
  for (const auto& f : finishes) {
    const LevelFinish finish = recordLevelFinish(gm, 7, f.seconds, false);
    EXPECT_EQ(finish.newBest, f.newBest) << f.seconds;
    EXPECT_EQ(finish.bestSeconds, f.best) << f.seconds;
    EXPECT_EQ(stored("BestTimeLevel7"), f.best);
  }
  EXPECT_EQ(stored("StarLevel7"), std::nullopt);
  // A stored time below zero is no time: the next finish sets one.
  hw.prefs().setInt("BestTimeLevel8", -5);
  EXPECT_EQ(bestTime(gm, 8), -1);
  EXPECT_TRUE(recordLevelFinish(gm, 8, 90, false).newBest);
}

TEST_F(RecordsTest, AStarOnceWonStays) {
  EXPECT_TRUE(earnsStar(0, 0));
  EXPECT_FALSE(earnsStar(1, 0));
  EXPECT_FALSE(earnsStar(0, 3));
  recordLevelFinish(gm, 3, 30, true);
  recordLevelFinish(gm, 3, 20, false);
  EXPECT_EQ(stored("StarLevel3"), 1);
  hw.prefs().setInt("StarLevel9", 7);  // only 1 counts
  EXPECT_EQ(starsWon(gm, 120), 1);
}

TEST(DailyStreak, CountsConsecutiveDays) {
  registerScenes();
  constexpr int kDay = 20446;  // 2025-12-24
  const struct {
    std::optional<int> last, streak;  // stored before
    int day;
    int result;  // the streak after, stored with DailyLast = day unless the day was counted
    bool writes;
  } cases[] = {
      {std::nullopt, std::nullopt, kDay, 1, true},
      {kDay - 1, 4, kDay, 5, true},
      {kDay - 2, 4, kDay, 1, true},  // a missed day
      {kDay, 4, kDay, 4, false},     // today already counted
      {kDay + 3, 2, kDay, 2, false}, // a date before the last one (the clock went back)
      {kDay - 1, -3, kDay, 1, true}, // a damaged streak starts again
  };
  for (const auto& c : cases) {
    platform::HeadlessWorld w;
    GameManager& m = GameManager::Instance();
    if (c.last) w.prefs().setInt("DailyLast", *c.last);
    if (c.streak) w.prefs().setInt("DailyStreak", *c.streak);
    EXPECT_EQ(recordDailyFinish(m, c.day), c.result);
    if (c.writes) {
      EXPECT_EQ(w.prefs().getInt("DailyLast", 0), c.day);
      EXPECT_EQ(w.prefs().getInt("DailyStreak", 0), c.result);
    } else {
      EXPECT_EQ(w.prefs().getInt("DailyLast", 0), *c.last);
    }
  }
  // What the main menu shows: the streak until a day is missed.
  platform::HeadlessWorld w;
  GameManager& gm = GameManager::Instance();
  w.prefs().setInt("DailyLast", kDay - 1);
  w.prefs().setInt("DailyStreak", 6);
  EXPECT_EQ(dailyStreak(gm, kDay - 1), 6);
  EXPECT_EQ(dailyStreak(gm, kDay), 6);
  EXPECT_EQ(dailyStreak(gm, kDay + 1), 0);
}

}  // namespace
}  // namespace tracery
