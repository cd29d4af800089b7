#include "platform/backends/sqlite/sqlite_store_reset.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/backends/sqlite/sqlite_preference_store.h"

namespace tracery::platform {

namespace {

namespace fs = std::filesystem;

// Waits for a game still writing to the store, as the store itself does.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kMostNames = 100;

bool existsAtAll(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs one statement with `text` bound to its first parameter (the path is bound, never
// spliced into the SQL).
int run(sqlite3* db, const char* sql, const std::string& text = {}) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK && !text.empty()) rc = sqlite3_bind_text(stmt, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::string SqliteStoreReset::backupName(const std::string& path, std::chrono::system_clock::time_point now) {
  return path + ".bak-" + SqlitePreferenceStore::utcStamp(now);
}

SqliteStoreReset::Result SqliteStoreReset::clear(const std::string& path, std::chrono::system_clock::time_point now) {
  Result result;
  std::error_code ec;
  // An absolute path starts with '/', so SQLite never reads it as a "file:" URI.
  const fs::path file = fs::absolute(fs::path(path), ec);
  if (ec || path.empty()) {
    result.problem = "not a usable file name";
    return result;
  }
  if (!existsAtAll(file)) {
    result.outcome = Result::Outcome::NothingThere;
    return result;
  }
  std::string backup;
  for (int n = 1; n <= kMostNames && backup.empty(); ++n) {
    const std::string name = backupName(file.native(), now) + (n == 1 ? "" : "-" + std::to_string(n));
    if (!existsAtAll(name)) backup = name;
  }
  if (backup.empty()) {
    result.problem = "no free name for the copy";
    return result;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // VACUUM INTO writes the database as a reader sees it, log included, as one new file.
    rc = run(db, "VACUUM INTO ?1", backup);
    if (rc != SQLITE_OK) {
      result.problem = "cannot copy it: " + message(db);
      fs::remove(backup, ec);  // whatever the failed copy left under the free name it took
    }
  } else {
    result.problem = "cannot open it: " + message(db);
  }
  if (rc == SQLITE_OK) {
    result.backup = backup;
    rc = run(db, "DELETE FROM preferences");
    if (rc == SQLITE_OK) {
      result.outcome = Result::Outcome::Cleared;
    } else {
      result.problem = "copied to " + backup + ", but cannot clear it: " + message(db);
    }
  }
  sqlite3_close(db);
  return result;
}

}  // namespace tracery::platform
