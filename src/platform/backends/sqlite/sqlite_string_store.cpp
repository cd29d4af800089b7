/*
 * Keeps texts by key in one SQLite table, with a map in memory for writes the file refused.
 * Opening checks the file before changing it, and falls back to a memory store when it is
 * unusable. Writes share one routine that reports success; on failure the caller records the text,
 * or a removal, in the map. Reads consult that map before the table, so the session sees its own
 * latest writes.
 */
#include "platform/backends/sqlite/sqlite_string_store.h"

#include <sqlite3.h>

#include <vector>

#include "platform/log.h"
#include "platform/memory_string_store.h"

namespace tracery::platform {

namespace {

constexpr int kBusyTimeoutMs = 1000;

// The first column of every row of `sql`, as text; false when it failed.
bool rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare leaves stmt null, so there is nothing to finalize on this early return.
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

// Why `db` cannot be used as a string store, or "" when it can (made ready when empty).
std::string prepare(sqlite3* db) {
  std::vector<std::string> check, objects, mode;
  if (!rows(db, "PRAGMA quick_check", check)) return sqlite3_errmsg(db);
  // A sound database yields the single row "ok"; otherwise the rows describe the problems found.
  if (check.size() != 1 || check[0] != "ok") return "a damaged database";
  if (!rows(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", objects)) return sqlite3_errmsg(db);
  // No objects means a new file, which is accepted. One table named "preferences", or "strings"
  // plus an index, is refused here, before the journal mode or schema is touched.
  if (objects.size() > 1 || (objects.size() == 1 && objects[0] != "strings")) return "a database of another kind";
  if (!rows(db, "PRAGMA journal_mode=WAL", mode)) return sqlite3_errmsg(db);
  // As the preferences: a commit is on disk once it is in the log (see SqlitePreferenceStore).
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS strings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  return {};
}

}  // namespace

std::unique_ptr<StringStore> SqliteStringStore::open(const std::string& path) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "cannot open it";
  } else {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    problem = prepare(db);
  }
  if (problem.empty()) return std::unique_ptr<StringStore>(new SqliteStringStore(path, db));
  // SQLite usually hands back a handle even when opening fails, so it is closed on both failure
  // paths. The message was already copied into problem.
  sqlite3_close(db);
  logLine("designs: cannot use a store at " + path + " (" + problem + "); keeping designs in memory for this session");
  return std::make_unique<MemoryStringStore>();
}

std::string SqliteStringStore::besidePreferences(const std::string& prefsPath) {
  const std::string ext = ".db";
  // The size test is strict, so a bare ".db" keeps its name and gives ".db.figures.db";
  // "data.sqlite" gives "data.sqlite.figures.db".
  const bool db = prefsPath.size() > ext.size() && prefsPath.compare(prefsPath.size() - ext.size(), ext.size(), ext) == 0;
  return (db ? prefsPath.substr(0, prefsPath.size() - ext.size()) : prefsPath) + ".figures.db";
}

SqliteStringStore::~SqliteStringStore() { sqlite3_close(db_); }

bool SqliteStringStore::run(const char* sql, const std::string& key, const std::string* value) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A null value means the statement has only ?1, as in the delete.
    if (value) sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return true;
  // The flag is never reset, so one store logs at most one failed write.
  if (!failureLogged_) {
    failureLogged_ = true;
    logLine("designs: writing " + path_ + " failed (" + sqlite3_errmsg(db_) + ")");
  }
  return false;
}

std::optional<std::string> SqliteStringStore::getString(const std::string& key) {
  // A kept nullopt is a removal the file refused; returning it hides the row still in the table.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  std::optional<std::string> out;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM strings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  sqlite3_finalize(stmt);
  return out;
}

void SqliteStringStore::setString(const std::string& key, const std::string& value) {
  if (run("INSERT INTO strings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
          key, &value)) {
    // Without this, an older kept text would go on hiding the one just stored.
    unsaved_.erase(key);
  } else {
    unsaved_[key] = value;
  }
}

void SqliteStringStore::removeString(const std::string& key) {
  if (run("DELETE FROM strings WHERE key = ?1", key, nullptr)) {
    unsaved_.erase(key);
  } else {
    // Erasing the entry instead would let getString find the old row again.
    unsaved_[key] = std::nullopt;
  }
}

}  // namespace tracery::platform
