#pragma once
// The player's records, in the preference store beside the progress: the best time and the
// star of each catalogue level, and the streak of daily figures finished.
//
//   "BestTimeLevelN"  whole seconds of the level clock, N the level number ("StateLevelN")
//   "StarLevelN"      1 once level N is finished without a hint and without a wrong move
//   "DailyLast"       days since 1970-01-01 of the last daily figure finished
//   "DailyStreak"     daily figures finished on consecutive days, up to DailyLast

#include <string>

namespace tracery {

class GameManager;

// Whether a finish earns the level's star: no hint shown and no wrong move made.
bool earnsStar(int hintsShown, int wrongMoves);

// What a catalogue level's finish left in the records.
struct LevelFinish {
  int bestSeconds = 0;  // the best time now stored
  bool newBest = false; // this finish set it (the first finish always does)
};

// Stores the finish of level `levelNumber` in `seconds`: the best time when it is the first or
// faster than the stored one, and the star when `star`.
LevelFinish recordLevelFinish(GameManager& gm, int levelNumber, int seconds, bool star);
// The stored best time of a level in whole seconds, or -1 when it has none.
int bestTime(const GameManager& gm, int levelNumber);
// Whether a level has its star.
bool hasStar(const GameManager& gm, int levelNumber);
// How many of the first `levels` levels have their star.
int starsWon(const GameManager& gm, int levels);

// Stores the finish of the daily figure of day `day`: DailyLast becomes `day`, and the streak
// grows by one after yesterday's, starts again at 1 after a missed day, and is left alone for
// a day already counted (or one before it). Returns the streak.
int recordDailyFinish(GameManager& gm, int day);
// The streak as it stands on day `today`: 0 once a day has been missed.
int dailyStreak(const GameManager& gm, int today);

// The preference keys.
std::string bestTimeKey(int levelNumber);
std::string starKey(int levelNumber);
inline constexpr const char* kDailyLastKey = "DailyLast";
inline constexpr const char* kDailyStreakKey = "DailyStreak";

}  // namespace tracery
