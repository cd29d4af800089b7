/*
 * Keeps best times, stars and the daily streak as integers in GameManager's preferences. The two
 * record functions read what is stored before they decide what to write; the others only read. A
 * missing record shows as a default outside the valid values: -1 for a time, kNoDay for a day.
 */
#include "progress/records.h"

#include "progress/game_manager.h"

namespace tracery {

namespace {
// DailyLast when absent: no day played.
constexpr int kNoDay = -2147483647 - 1;
}  // namespace

bool earnsStar(int hintsShown, int wrongMoves) { return hintsShown == 0 && wrongMoves == 0; }

std::string bestTimeKey(int levelNumber) { return "BestTimeLevel" + std::to_string(levelNumber); }
std::string starKey(int levelNumber) { return "StarLevel" + std::to_string(levelNumber); }

LevelFinish recordLevelFinish(GameManager& gm, int levelNumber, int seconds, bool star) {
  LevelFinish finish;
  const int best = bestTime(gm, levelNumber);
  // An equal time is no new best: with 42 stored, 42 writes nothing and 41 replaces it.
  finish.newBest = best < 0 || seconds < best;
  finish.bestSeconds = finish.newBest ? seconds : best;
  if (finish.newBest) gm.setPreferenceInt(bestTimeKey(levelNumber), seconds);
  if (star && !hasStar(gm, levelNumber)) gm.setPreferenceInt(starKey(levelNumber), 1);
  return finish;
}

int bestTime(const GameManager& gm, int levelNumber) {
  const int stored = gm.getPreferenceInt(bestTimeKey(levelNumber), -1);
  return stored >= 0 ? stored : -1;  // a negative stored time is no time
}

bool hasStar(const GameManager& gm, int levelNumber) { return gm.getPreferenceInt(starKey(levelNumber), 0) == 1; }

int starsWon(const GameManager& gm, int levels) {
  int stars = 0;
  for (int n = 1; n <= levels; ++n) stars += hasStar(gm, n);
  return stars;
}

int recordDailyFinish(GameManager& gm, int day) {
  const int last = gm.getPreferenceInt(kDailyLastKey, kNoDay);
  int streak = gm.getPreferenceInt(kDailyStreakKey, 0);
  if (last != kNoDay && day <= last) return streak < 1 ? 1 : streak;
  // With last 100 and streak 4, day 101 gives 5 and day 103 gives 1.
  streak = last != kNoDay && last == day - 1 && streak >= 1 ? streak + 1 : 1;
  gm.setPreferenceInt(kDailyLastKey, day);
  gm.setPreferenceInt(kDailyStreakKey, streak);
  return streak;
}

int dailyStreak(const GameManager& gm, int today) {
  const int last = gm.getPreferenceInt(kDailyLastKey, kNoDay);
  // A last day of yesterday still counts, since today's figure can yet extend the streak. A last
  // day after today, as when the clock was set back, gives 0.
  if (last == kNoDay || last < today - 1 || last > today) return 0;
  const int streak = gm.getPreferenceInt(kDailyStreakKey, 0);
  return streak > 0 ? streak : 0;
}

}  // namespace tracery
