// A store file that is not a usable store is moved aside with its bytes intact, never deleted
// or overwritten, and the game goes on with a fresh store at the same path.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace tracery::platform {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// 2026-12-22 20:45:01 UTC.
const std::chrono::system_clock::time_point kNow =
    std::chrono::system_clock::from_time_t(1797972301);

void execRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The bytes of a real store holding many keys (several pages), made at `path`.
std::string validStoreBytes(const std::string& path) {
  {
    auto store = SqlitePreferenceStore::open(path);
    for (int i = 0; i < 2000; ++i) store->setInt("StateLevel" + std::to_string(i), i % 3);
  }
  std::string bytes = readBytes(path);
  fs::remove(path);
  return bytes;
}

std::string randomBytes(std::size_t n) {
  std::mt19937 rng(1234);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// An SQLite database made by the statements, as bytes.
std::string databaseBytes(const std::string& path, const std::string& sql) {
  execRaw(path, sql);
  std::string bytes = readBytes(path);
  fs::remove(path);
  return bytes;
}

struct CorruptCase {
  const char* name;
  std::function<std::string(const std::string& scratch)> bytes;
};

class CorruptStoreFileTest : public ::testing::TestWithParam<CorruptCase> {
 protected:
  void SetUp() override { Log::get().clear(); }
  TempDir dir;
  std::string path = dir.file("prefs.db");
};

TEST_P(CorruptStoreFileTest, IsMovedAsideIntactAndAFreshStoreWorks) {
  const std::string bytes = GetParam().bytes(dir.file("scratch.db"));
  ASSERT_FALSE(bytes.empty());
  writeBytes(path, bytes);
  // A log beside the file belongs to it: it must go with it, not be replayed into the new store.
  const std::string wal = randomBytes(4096);
  writeBytes(path + "-wal", wal);

  auto store = SqlitePreferenceStore::open(path, kNow);
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);

  const std::string aside = path + ".corrupt-20261222T204501Z";
  EXPECT_EQ(readBytes(aside), bytes);
  EXPECT_EQ(readBytes(aside + "-wal"), wal);
  const auto lines = Log::get().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("preferences: " + path + " is not a usable store (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("moved aside to " + aside), std::string::npos) << lines[0];

  EXPECT_TRUE(store->all().empty());
  store->setInt("CurrentLevel", 17);
  EXPECT_EQ(store->getInt("CurrentLevel", 0), 17);
  store.reset();
  auto reopened = SqlitePreferenceStore::open(path, kNow);
  EXPECT_EQ(reopened->getInt("CurrentLevel", 0), 17);
  EXPECT_EQ(Log::get().lines().size(), 1u);
  EXPECT_EQ(readBytes(aside), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStoreFileTest,
    ::testing::Values(
        CorruptCase{"TruncatedToHalf",
                    [](const std::string& scratch) {
                      std::string b = validStoreBytes(scratch);
                      return b.substr(0, b.size() / 2);
                    }},
        CorruptCase{"TruncatedInsideTheFirstPage",
                    [](const std::string& scratch) {
                      return validStoreBytes(scratch).substr(0, 1000);
                    }},
        CorruptCase{"APageInTheMiddleOverwritten",
                    [](const std::string& scratch) {
                      std::string b = validStoreBytes(scratch);
                      const std::size_t page = 4096;
                      if (b.size() >= 4 * page) b.replace(2 * page, page, randomBytes(page));
                      return b;
                    }},
        CorruptCase{"ZeroFilled", [](const std::string&) { return std::string(16384, '\0'); }},
        CorruptCase{"RandomBytes", [](const std::string&) { return randomBytes(16384); }},
        CorruptCase{"TextFile",
                    [](const std::string&) {
                      return std::string("CurrentLevel=3\nSound=1\n");
                    }},
        CorruptCase{"DatabaseOfAnotherSchema",
                    [](const std::string& scratch) {
                      return databaseBytes(scratch,
                                           "CREATE TABLE scores (name TEXT, points INTEGER);"
                                           "INSERT INTO scores VALUES ('ann', 3);");
                    }},
        // Our table beside another program's, whose name only looks like one of SQLite's own.
        CorruptCase{"ATableNamedLikeSQLitesOwn",
                    [](const std::string& scratch) {
                      return databaseBytes(scratch,
                                           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                                           "WITHOUT ROWID; CREATE TABLE sqlitefoo (x); INSERT INTO sqlitefoo VALUES (1);");
                    }},
        // Our table with a trigger that would empty it on every write.
        CorruptCase{"ATriggerOnOurTable",
                    [](const std::string& scratch) {
                      return databaseBytes(scratch,
                                           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                                           "WITHOUT ROWID; CREATE TRIGGER sqlitetrg AFTER INSERT ON preferences "
                                           "BEGIN DELETE FROM preferences; END;");
                    }},
        CorruptCase{"PreferencesTableOfAnotherShape",
                    [](const std::string& scratch) {
                      return databaseBytes(scratch,
                                           "CREATE TABLE preferences (k TEXT, v TEXT, extra BLOB);"
                                           "INSERT INTO preferences VALUES ('Sound', 'on', x'00');");
                    }}),
    [](const ::testing::TestParamInfo<CorruptCase>& c) { return c.param.name; });

// Moving aside never overwrites: a name in use, from an earlier failure in the same second,
// gets a counter.
TEST(CorruptStoreFileNames, ATakenNameGetsACounterAndKeepsItsContent) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const std::string aside = SqlitePreferenceStore::corruptName(path, kNow);
  EXPECT_EQ(aside, path + ".corrupt-20261222T204501Z");
  writeBytes(aside, "earlier");
  writeBytes(aside + "-2-wal", "a log of another failure");

  Log::get().clear();
  writeBytes(path, "first");
  SqlitePreferenceStore::open(path, kNow);
  writeBytes(path, "second");
  SqlitePreferenceStore::open(path, kNow);

  EXPECT_EQ(readBytes(aside), "earlier");
  EXPECT_EQ(readBytes(aside + "-2-wal"), "a log of another failure");
  EXPECT_EQ(readBytes(aside + "-3"), "first");
  EXPECT_EQ(readBytes(aside + "-4"), "second");
  EXPECT_EQ(Log::get().lines().size(), 2u);
}

// A valid store whose log was left by a killed process is not corrupt: it opens in place.
TEST(CorruptStoreFileNames, AValidStoreIsNeverMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  SqlitePreferenceStore::open(path)->setInt("CurrentStage", 2);
  writeBytes(path + "-wal", randomBytes(4096));  // a torn log: SQLite discards it
  Log::get().clear();
  auto store = SqlitePreferenceStore::open(path);
  EXPECT_EQ(store->getInt("CurrentStage", 0), 2);
  EXPECT_TRUE(Log::get().lines().empty());
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace tracery::platform
