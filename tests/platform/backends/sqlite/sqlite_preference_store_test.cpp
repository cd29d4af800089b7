// The SQLite preference store: values, keys, reopening, and what happens when storage fails.

#include "platform/backends/sqlite/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "temp_dir.h"

namespace tracery::platform {
namespace {

using test::readBytes;
using test::TempDir;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

bool isSqlite(const std::unique_ptr<PreferenceStore>& store) {
  return dynamic_cast<SqlitePreferenceStore*>(store.get()) != nullptr;
}

// Runs statements on the file through a connection of its own, as another program would.
void execRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::get().clear(); }
  TempDir dir;
  std::string path = dir.file("prefs.db");
};

TEST_F(SqlitePreferenceStoreTest, AbsentKeysGiveTheDefaultAndWritesReadBack) {
  auto store = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(store));
  EXPECT_EQ(store->getInt("CurrentLevel", 0), 0);
  EXPECT_EQ(store->getInt("CurrentLevel", -7), -7);
  EXPECT_FALSE(store->hasKey("CurrentLevel"));
  EXPECT_TRUE(store->all().empty());

  store->setInt("CurrentLevel", 5);
  store->setInt("CurrentLevel", 6);  // an overwrite, not a second row
  store->setInt("Sound", -1);
  EXPECT_EQ(store->getInt("CurrentLevel", 0), 6);
  EXPECT_TRUE(store->hasKey("CurrentLevel"));
  EXPECT_EQ(store->getInt("Sound", 1), -1);
  EXPECT_EQ(store->all(), (std::map<std::string, std::int32_t>{{"CurrentLevel", 6}, {"Sound", -1}}));
  EXPECT_TRUE(Log::get().lines().empty());
}

// Keys are data, never SQL: every one of these is stored under exactly its own text, and values
// keep all 32 bits, across a reopen.
TEST_F(SqlitePreferenceStoreTest, KeysAreStoredLiterallyAndValuesExactlyAcrossAReopen) {
  const std::map<std::string, std::int32_t> expected = {
      {"StateLevel1", kMin},
      {"StateLevel120", kMax},
      {"CurrentStage", -1},
      {"Sound", 0},
      {"sound", 1},  // keys differ by case
      {"it's", 2},
      {"say \"hi\"", 3},
      {"x'); DROP TABLE preferences; --", 4},
      {"a;b;c", 5},
      {"%", 6},
      {"_", 7},
      {"уровень", 8},
      {"\xe2\x98\x85 \xf0\x9f\x8e\xae", 9},  // a star and a game controller
      {"", 10},
      {std::string("nul\0inside", 10), 11},
      {std::string(5000, 'k'), 12},
  };
  {
    auto store = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(isSqlite(store));
    for (const auto& [key, value] : expected) store->setInt(key, value);
    for (const auto& [key, value] : expected) {
      EXPECT_EQ(store->getInt(key, 99), value) << key;
      EXPECT_TRUE(store->hasKey(key)) << key;
    }
    EXPECT_FALSE(store->hasKey("nul"));  // the part before an embedded NUL is another key
    EXPECT_EQ(store->all(), expected);
  }
  auto reopened = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(reopened));
  EXPECT_EQ(reopened->all(), expected);
  EXPECT_EQ(reopened->getInt("StateLevel1", 0), kMin);
  EXPECT_TRUE(Log::get().lines().empty());
}

// A file edited by hand can hold what setInt never writes; such values read as absent rather
// than as a wrapped or converted number.
TEST_F(SqlitePreferenceStoreTest, StoredValuesOutsideInt32ReadAsAbsent) {
  SqlitePreferenceStore::open(path)->setInt("good", 3);
  execRaw(path,
          "INSERT INTO preferences VALUES ('big', 4294967296), ('small', -2147483649),"
          " ('text', 'seven'), ('real', 1.5), ('edge', 2147483647)");
  auto store = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(store));
  for (const char* key : {"big", "small", "text", "real"}) {
    EXPECT_EQ(store->getInt(key, -5), -5) << key;
    EXPECT_FALSE(store->hasKey(key)) << key;
  }
  EXPECT_EQ(store->all(), (std::map<std::string, std::int32_t>{{"edge", kMax}, {"good", 3}}));
}

// When no store can be made at the path, the session runs on memory and says so once; nothing
// that was there is moved or changed.
TEST_F(SqlitePreferenceStoreTest, FallsBackToMemoryWhenNoStoreCanBeMade) {
  const std::string plainFile = dir.file("plain");
  test::writeBytes(plainFile, "not a folder");
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    const char* name;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"the folder cannot be created", plainFile + "/prefs.db"},
      {"a folder stands at the path", dir.file("folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::get().clear();
    auto store = SqlitePreferenceStore::open(c.path);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    store->setInt("CurrentLevel", 4);
    EXPECT_EQ(store->getInt("CurrentLevel", 0), 4);
    const auto lines = Log::get().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("keeping preferences in memory for this session"), std::string::npos)
        << lines[0];
  }
  EXPECT_EQ(readBytes(plainFile), "not a folder");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A store that another process holds locked is busy, not broken: it must not be moved aside or
// changed, and the progress in it shows.
TEST_F(SqlitePreferenceStoreTest, AStoreLockedByAnotherProcessIsLeftAlone) {
  SqlitePreferenceStore::open(path)->setInt("CurrentLevel", 9);
  const std::string before = readBytes(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  Log::get().clear();
  auto store = SqlitePreferenceStore::open(path);
  EXPECT_TRUE(isSqlite(store));
  EXPECT_EQ(store->getInt("CurrentLevel", 0), 9);
  EXPECT_EQ(Log::get().lines().size(), 1u);
  store.reset();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(readBytes(path), before);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(SqlitePreferenceStore::open(path)->getInt("CurrentLevel", 0), 9);
}

// A write that cannot reach the disk is not reported as done silently: it is logged, the
// session keeps seeing the value, and the next write saves it.
TEST_F(SqlitePreferenceStoreTest, AFailedWriteIsLoggedAndKeptForTheSession) {
  auto store = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(store));
  store->setInt("CurrentLevel", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Log::get().clear();
  store->setInt("CurrentLevel", 2);
  const auto lines = Log::get().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("preferences: cannot write " + path + " (database is locked)", 0), 0u) << lines[0];
  EXPECT_EQ(store->getInt("CurrentLevel", 0), 2);
  EXPECT_EQ(store->all().at("CurrentLevel"), 2);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("CurrentLevel", 3);
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::open(path)->getInt("CurrentLevel", 0), 3);
}

}  // namespace
}  // namespace tracery::platform
