// The desktop string store: texts kept across reopening, and a file that is not one left alone.

#include "platform/backends/sqlite/sqlite_string_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/log.h"
#include "platform/memory_string_store.h"
#include "temp_dir.h"

namespace tracery::platform {
namespace {

using test::readBytes;
using test::TempDir;

TEST(SqliteStringStore, TextsSurviveReopening) {
  TempDir dir;
  const std::string path = dir.file("prefs.figures.db");
  {
    // The inner block destroys this store before the path is opened again, so the reads below must
    // come from the file.
    auto store = SqliteStringStore::open(path);
    ASSERT_TRUE(dynamic_cast<SqliteStringStore*>(store.get()));
    EXPECT_FALSE(store->getString("figure.0"));
    store->setString("figure.0", "BxhjijOCMQA");
    // Quotes and SQL inside a text must come back unchanged, which shows that it is stored as data
    // and not run as a statement.
    store->setString("figure.1", "a text with 'quotes'; DROP TABLE strings; --");
    // Second write to the same key: after reopening, figure.0 must give "Bnewer", not the first
    // text.
    store->setString("figure.0", "Bnewer");
    store->removeString("figure.2");  // absent: nothing happens
  }
  auto again = SqliteStringStore::open(path);
  EXPECT_EQ(again->getString("figure.0"), "Bnewer");
  EXPECT_EQ(again->getString("figure.1"), "a text with 'quotes'; DROP TABLE strings; --");
  again->removeString("figure.1");
  EXPECT_FALSE(again->getString("figure.1"));
}

TEST(SqliteStringStore, AFileOfAnotherKindIsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir.file("other.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // Taken after the raw connection is closed, so the snapshot holds the finished notes table and
  // any later difference comes from the string store.
  const std::string bytes = readBytes(path);
  // The log is shared by the whole process; clearing it ties the message checked at the end to
  // this open.
  Log::get().clear();
  auto store = SqliteStringStore::open(path);
  EXPECT_TRUE(dynamic_cast<MemoryStringStore*>(store.get())) << "kept in memory for the session";
  store->setString("figure.0", "B");
  EXPECT_EQ(store->getString("figure.0"), "B");
  EXPECT_EQ(readBytes(path), bytes);
  ASSERT_FALSE(Log::get().lines().empty());
  EXPECT_NE(Log::get().lines().back().find("a database of another kind"), std::string::npos) << Log::get().lines().back();
}

TEST(SqliteStringStore, LivesBesideThePreferences) {
  // A trailing ".db" gives way to ".figures.db"; a path without it, like /tmp/progress, gets the
  // whole suffix appended.
  EXPECT_EQ(SqliteStringStore::besidePreferences("/home/a/prefs.db"), "/home/a/prefs.figures.db");
  EXPECT_EQ(SqliteStringStore::besidePreferences("/tmp/progress"), "/tmp/progress.figures.db");
}

}  // namespace
}  // namespace tracery::platform
