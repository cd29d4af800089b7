// Clearing a store for a fresh start: a complete copy first (whatever the write-ahead log still
// holds, even with the game running on the store), then no progress; nothing touched when the
// copy cannot be made.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/backends/sqlite/sqlite_store_reset.h"
#include "temp_dir.h"

namespace tracery::platform {
namespace {

using Outcome = SqliteStoreReset::Result::Outcome;
using std::chrono::system_clock;

const system_clock::time_point kNoon = system_clock::from_time_t(1798113600);  // 2026-12-24 12:00:00 UTC

TEST(SqliteStoreReset, CopiesEverythingThenClearsWhileTheGameStillRunsOnTheStore) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto game = SqlitePreferenceStore::open(path);  // kept open: its writes may sit in the log
  game->setInt("StateLevel1", 2);
  game->setInt("CurrentLevel", 7);

  const SqliteStoreReset::Result r = SqliteStoreReset::clear(path, kNoon);
  ASSERT_EQ(r.outcome, Outcome::Cleared) << r.problem;
  EXPECT_EQ(r.backup, path + ".bak-20261224T120000Z");
  EXPECT_TRUE(game->all().empty()) << "the running game reads the cleared store";

  auto copy = SqlitePreferenceStore::open(r.backup);
  EXPECT_EQ(copy->all(), (std::map<std::string, std::int32_t>{{"CurrentLevel", 7}, {"StateLevel1", 2}}));

  const SqliteStoreReset::Result again = SqliteStoreReset::clear(path, kNoon);
  ASSERT_EQ(again.outcome, Outcome::Cleared) << again.problem;
  EXPECT_EQ(again.backup, r.backup + "-2") << "a second reset in the same second keeps the first copy";
}

TEST(SqliteStoreReset, LeavesWhatItCannotCopyOrDoesNotKnowAsItWas) {
  test::TempDir dir;
  EXPECT_EQ(SqliteStoreReset::clear(dir.file("none.db"), kNoon).outcome, Outcome::NothingThere);

  const std::string garbage = dir.file("garbage.db");
  test::writeBytes(garbage, std::string(4096, 'x'));
  const SqliteStoreReset::Result damaged = SqliteStoreReset::clear(garbage, kNoon);
  EXPECT_EQ(damaged.outcome, Outcome::Failed);
  EXPECT_NE(damaged.problem.find("cannot copy"), std::string::npos) << damaged.problem;
  EXPECT_EQ(test::readBytes(garbage), std::string(4096, 'x'));
  EXPECT_FALSE(std::filesystem::exists(SqliteStoreReset::backupName(garbage, kNoon)));
}

}  // namespace
}  // namespace tracery::platform
