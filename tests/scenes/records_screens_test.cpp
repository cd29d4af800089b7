// The records and the daily figure on the screens, through the real input path: the main
// menu's labels and Daily, a daily figure played to the end, and the tiles of passed levels.

#include "figures/civil_date.h"
#include "figures/daily_figure.h"
#include "figures/share_code.h"
#include "levels/level_solver.h"
#include "levels/owned_record.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

// Seeds saved prefs, opens a scene on the headless world and compares label texts, found objects
// and prefs with what those records should give. Each test writes its prefs before opening the
// scene that shows them. The daily test goes further: it solves the day's figure from its share
// code and draws the answer with trace(), so the finish, the streak and the finish panel come from
// pointer input. Day numbers in the prefs and the calendar's date must agree, since the streak
// depends on the gap between them.
class RecordScreens : public ScreenTest {
 protected:
  std::string text(const std::string& path) { return object(path).getComponent<platform::TextLabel>()->text; }
  // Presses point `stroke[0]` and drags through the others, a few samples each, then lifts.
  void trace(const std::vector<int>& stroke) {
    auto at = [&](int i) { return hw.worldToScreen(object("point" + std::to_string(i)).transform().position()); };
    platform::Vec2 finger = at(stroke.front());
    hw.pointerDown(finger);
    hw.frames(2);
    for (std::size_t k = 1; k < stroke.size(); ++k) {
      const platform::Vec2 to = at(stroke[k]);
      // The fourth sample has t = 1 and lands exactly on the point: from x 100 to 180 the finger
      // passes 120, 140, 160 and 180.
      for (int s = 1; s <= 4; ++s) {
        const float t = static_cast<float>(s) / 4;
        hw.pointerMove({finger.x + (to.x - finger.x) * t, finger.y + (to.y - finger.y) * t});
        hw.frames(1);
      }
      finger = to;
      hw.frames(1);
    }
    hw.pointerUp(finger);
    hw.frames(2);
  }
  // Days since 1970-01-01: 20089 up to 2025-01-01, plus 357 more.
  static constexpr int kToday = 20446;  // the headless calendar's 2025-12-24
};

TEST_F(RecordScreens, TheMainMenuShowsStarsStreakAndTodaysDaily) {
  hw.prefs().setInt("StarLevel1", 1);
  hw.prefs().setInt("StarLevel40", 1);
  hw.prefs().setInt("DailyLast", kToday - 1);
  hw.prefs().setInt("DailyStreak", 4);
  open("MainMenu");
  EXPECT_EQ(text("stars"), "Stars : 2 / 120");
  EXPECT_EQ(text("streak"), "Streak : 4");
  EXPECT_EQ(text("Daily/label"), "Daily : 24 Dec");
  EXPECT_FALSE(hw.world().find("notice"));
  // A day later the streak is gone until the next daily is finished.
  hw.calendar().date = {2025, 12, 26};
  // 26 December is day 20448, three past the stored 20445, so the stored streak of 4 no longer
  // counts.
  open("MainMenu");
  EXPECT_EQ(text("streak"), "Streak : 0");
  EXPECT_EQ(text("Daily/label"), "Daily : 26 Dec");
}

TEST_F(RecordScreens, TodaysDailyIsPlayedToTheEndAndCountsInTheStreak) {
  hw.prefs().setInt("DailyLast", kToday - 1);
  hw.prefs().setInt("DailyStreak", 4);
  open("MainMenu");
  tap("Daily");
  ASSERT_EQ(hw.world().sceneName(), "GameScene");
  EXPECT_EQ(text("currentLevelLabel"), "Daily : 24 Dec");
  EXPECT_FALSE(hw.world().find("Skip"));
  const std::string code = encodeFigure(dailyFigure(kToday));
  EXPECT_EQ(PlaySession::live()->code, code);
  // Comparing the whole store minus the two daily keys catches a key that is added, changed or
  // removed, whatever its name.
  const auto progress = [&] {
    auto all = hw.prefs().all();
    all.erase("DailyLast");
    all.erase("DailyStreak");
    return all;
  };
  // Taken once the level is open, so keys written while opening it don't count as a difference.
  const auto before = progress();

  const OwnedRecord record(graphOf(*decodeFigure(code).level));
  const std::vector<int> starts = validStarts(record.graph());
  // front() on an empty vector is undefined, so the test has to stop here.
  ASSERT_FALSE(starts.empty());
  trace(*solveFrom(record.graph(), starts.front()));
  ASSERT_TRUE(GameManager::Instance().isPause) << "the daily figure was not finished";
  EXPECT_EQ(pref("DailyLast"), kToday);
  // The last daily was the day before, so 4 grows to 5.
  EXPECT_EQ(pref("DailyStreak"), 5);
  EXPECT_EQ(progress(), before) << "a daily figure writes no catalogue key";
  hw.wait(0.5);
  EXPECT_EQ(text("finishBg/panel/FinishRecords"), "Streak : 5 days");

  tap("Share");
  EXPECT_EQ(hw.figureLinks().shared, std::vector<std::string>{code});
  tap("Next");
  EXPECT_EQ(hw.world().sceneName(), "MainMenu");
  EXPECT_EQ(text("streak"), "Streak : 5");
}

TEST_F(RecordScreens, APassedTileShowsItsBestTimeAndStar) {
  hw.prefs().setInt("StateLevel1", 2);
  hw.prefs().setInt("BestTimeLevel1", 42);
  hw.prefs().setInt("StarLevel1", 1);
  hw.prefs().setInt("StateLevel2", 2);
  // 605 seconds is 10 * 60 + 5, shown as 10:05; with no star key, the tile has no star.
  hw.prefs().setInt("BestTimeLevel2", 605);
  hw.prefs().setInt("StateLevel3", 1);
  hw.prefs().setInt("BestTimeLevel3", 9);  // not passed: nothing shown
  open("LevelSelect");
  EXPECT_EQ(text("pages/stage1/Level1/bestTime"), "0:42");
  EXPECT_TRUE(hw.world().find("pages/stage1/Level1/imgStar"));
  EXPECT_EQ(text("pages/stage1/Level2/bestTime"), "10:05");
  EXPECT_FALSE(hw.world().find("pages/stage1/Level2/imgStar"));
  EXPECT_FALSE(hw.world().find("pages/stage1/Level3/bestTime"));
  EXPECT_FALSE(hw.world().find("pages/stage1/Level3/imgStar"));
}

}  // namespace
}  // namespace tracery::testing
