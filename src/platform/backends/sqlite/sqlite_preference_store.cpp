#include "platform/backends/sqlite/sqlite_preference_store.h"

#include <sqlite3.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/memory_preference_store.h"

namespace tracery::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = "preferences";

// SQLite's own side files of a database, in the order they are moved aside: the write-ahead log
// and a rollback journal hold data of the file and would be replayed into a fresh store made at
// the same path, so they go first; the shared-memory index is only derived from the log.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

// Waiting this long for another process that holds the file (a second copy of the game) is
// enough for its write to finish; beyond that the file is busy, not broken.
constexpr int kBusyTimeoutMs = 1000;

enum class Verdict {
  Usable,       // the connection is a working store
  NotAStore,    // the file is there but is not a usable store: move it aside
  Unavailable,  // nothing wrong with the file, or no file can be made: keep to memory
};

struct Attempt {
  Verdict verdict = Verdict::Unavailable;
  std::string reason;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* selectAll = nullptr;
};

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool existsAtAll(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Which failures say "this file is not a store" and which say "the file may be fine, but we
// cannot use it now". Only the first kind moves the file aside.
Verdict classify(int rc, const fs::path& path) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return Verdict::Unavailable;
    default:
      // A missing file that cannot be created, or a directory where the file should be, is not
      // a damaged store: there is nothing to move aside.
      return isRegularFile(path) ? Verdict::NotAStore : Verdict::Unavailable;
  }
}

std::string errorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

void closeAttempt(Attempt& a) {
  sqlite3_finalize(a.select);
  sqlite3_finalize(a.upsert);
  sqlite3_finalize(a.selectAll);
  sqlite3_close(a.db);
  a.select = a.upsert = a.selectAll = nullptr;
  a.db = nullptr;
}

Attempt fail(Attempt& a, Verdict verdict, std::string reason) {
  closeAttempt(a);
  a.verdict = verdict;
  a.reason = std::move(reason);
  return std::move(a);
}

Attempt failRc(Attempt& a, int rc, const fs::path& path) {
  std::string reason = errorText(a.db, rc);
  return fail(a, classify(rc, path), std::move(reason));
}

// Runs `sql` and collects the first column of every row as text.
int query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Whether the file holds our table and nothing else (an empty database is a store not yet
// made). Anything else is some other program's database, which we must not write into.
enum class Schema { Empty, Ours, Foreign };

int readSchema(sqlite3* db, Schema& schema) {
  std::vector<std::string> objects;
  int rc = query(db, "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'",
                 objects);
  if (rc != SQLITE_OK) return rc;
  if (objects.empty()) {
    schema = Schema::Empty;
    return SQLITE_OK;
  }
  if (objects.size() != 1 || objects[0] != std::string("table ") + kTable) {
    schema = Schema::Foreign;
    return SQLITE_OK;
  }
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('preferences')", -1,
                          &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::pair<std::string, std::string>> columns;
  std::vector<int> keys;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [&](int i) {
      const unsigned char* t = sqlite3_column_text(stmt, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    columns.emplace_back(text(0), text(1));
    keys.push_back(sqlite3_column_int(stmt, 2));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  bool ours = columns.size() == 2 && columns[0].first == "key" &&
              equalsIgnoringCase(columns[0].second, "TEXT") && keys[0] == 1 &&
              columns[1].first == "value" && equalsIgnoringCase(columns[1].second, "INTEGER") &&
              keys[1] == 0;
  schema = ours ? Schema::Ours : Schema::Foreign;
  return SQLITE_OK;
}

// Opens `path` as a store, checking it as a whole before anything is written to it.
Attempt attempt(const fs::path& path) {
  Attempt a;
  int rc = sqlite3_open_v2(path.c_str(), &a.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  sqlite3_extended_result_codes(a.db, 1);
  // Until the file is known to be ours, closing must not fold its log into it: a file that is
  // moved aside keeps exactly the bytes it had.
  sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

  // Reads every page: a truncated or damaged file is found here, not in the middle of the game.
  std::vector<std::string> check;
  rc = query(a.db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  if (check.size() != 1 || check[0] != "ok") {
    return fail(a, Verdict::NotAStore,
                "damaged database: " + (check.empty() ? std::string("no check result") : check[0]));
  }
  Schema schema = Schema::Foreign;
  rc = readSchema(a.db, schema);
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  if (schema == Schema::Foreign) {
    return fail(a, Verdict::NotAStore, "a database of another kind");
  }

  std::vector<std::string> mode;
  rc = query(a.db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  // synchronous=NORMAL: in WAL mode a commit is complete once its frames are written to the log
  // file, without waiting for fsync. That survives the process being killed at any point (the
  // bytes are in the kernel's page cache, and the log replays on the next open); only a power
  // loss or a kernel crash can lose the last few writes, never corrupt the file. Being killed is
  // what a game on a phone or desktop meets every day; FULL would add an fsync, milliseconds on
  // phone flash, to every preference write, for the rarer threat.
  rc = sqlite3_exec(a.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  if (schema == Schema::Empty) {
    rc = sqlite3_exec(a.db,
                      "CREATE TABLE IF NOT EXISTS preferences ("
                      "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failRc(a, rc, path);
  }

  const int prepareFlags = SQLITE_PREPARE_PERSISTENT;
  rc = sqlite3_prepare_v3(a.db, "SELECT value FROM preferences WHERE key = ?1", -1, prepareFlags,
                          &a.select, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(a.db,
                            "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, prepareFlags, &a.upsert, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(a.db, "SELECT key, value FROM preferences ORDER BY key", -1,
                            prepareFlags, &a.selectAll, nullptr);
  }
  if (rc != SQLITE_OK) return failRc(a, rc, path);
  sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.verdict = Verdict::Usable;
  return a;
}

// Renames `from` to `to` unless `to` exists; false with errno set otherwise.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without an atomic no-replace rename: check, then rename.
  if (existsAtAll(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

// Moves the file and its side files to the first free corrupt name; returns that name, or
// nothing (and the reason) when the file cannot be moved.
std::optional<fs::path> moveAside(const fs::path& path, std::chrono::system_clock::time_point now,
                                  std::string& reason) {
  const std::string base = SqlitePreferenceStore::corruptName(path.native(), now);
  for (int n = 1; n < 10000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = existsAtAll(target);
    for (const char* side : kSideFiles) taken = taken || existsAtAll(withSuffix(target, side));
    if (taken) continue;
    for (const char* side : kSideFiles) {
      const fs::path from = withSuffix(path, side);
      if (!existsAtAll(from)) continue;
      if (!renameNoReplace(from, withSuffix(target, side))) {
        // Leaving the log in place would replay it into the fresh store: give up instead.
        reason = "cannot move " + from.native() + ": " + std::generic_category().message(errno);
        return std::nullopt;
      }
    }
    if (renameNoReplace(path, target)) return target;
    if (errno == EEXIST) continue;
    reason = "cannot move it aside: " + std::generic_category().message(errno);
    return std::nullopt;
  }
  reason = "no free name to move it aside";
  return std::nullopt;
}

std::unique_ptr<PreferenceStore> inMemory(const fs::path& path, const std::string& reason) {
  logLine("preferences: cannot use a store at " + path.native() + " (" + reason +
          "); keeping preferences in memory for this session");
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::string SqlitePreferenceStore::utcStamp(std::chrono::system_clock::time_point now) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

std::string SqlitePreferenceStore::corruptName(const std::string& path,
                                               std::chrono::system_clock::time_point now) {
  return path + ".corrupt-" + utcStamp(now);
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(const std::string& path) {
  return open(path, std::chrono::system_clock::now());
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(
    const std::string& path, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  // An absolute path starts with '/', so SQLite never reads it as a "file:" URI.
  fs::path file = fs::absolute(fs::path(path), ec);
  if (ec || path.empty()) return inMemory(fs::path(path), "not a usable file name");
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);

  Attempt a = attempt(file);
  if (a.verdict == Verdict::NotAStore) {
    std::string moveFailure;
    std::optional<fs::path> movedTo = moveAside(file, now, moveFailure);
    if (!movedTo) return inMemory(file, a.reason + "; " + moveFailure);
    logLine("preferences: " + file.native() + " is not a usable store (" + a.reason +
            "); moved aside to " + movedTo->native());
    a = attempt(file);
  }
  if (a.verdict != Verdict::Usable) return inMemory(file, a.reason);
  return std::unique_ptr<PreferenceStore>(
      new SqlitePreferenceStore(file.native(), a.db, a.select, a.upsert, a.selectAll));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db, sqlite3_stmt* select,
                                             sqlite3_stmt* upsert, sqlite3_stmt* selectAll)
    : path_(std::move(path)), db_(db), select_(select), upsert_(upsert), selectAll_(selectAll) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(selectAll_);
  sqlite3_close(db_);
}

namespace {

// A stored value counts only when it is an integer in 32-bit range; anything else (the file
// edited by hand) reads as absent rather than as a wrapped number.
std::optional<std::int32_t> columnValue(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(v);
}

int bindKey(sqlite3_stmt* stmt, const std::string& key) {
  if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

std::optional<std::int32_t> SqlitePreferenceStore::read(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  std::optional<std::int32_t> value;
  int rc = bindKey(select_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    value = columnValue(select_, 0);
  } else if (rc != SQLITE_DONE && !readFailureLogged_) {
    // Once per session: a failing disk would otherwise fill the log on every frame.
    readFailureLogged_ = true;
    logLine("preferences: cannot read " + path_ + " (" + errorText(db_, rc) + ")");
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

std::int32_t SqlitePreferenceStore::getInt(const std::string& key, std::int32_t defaultValue) {
  return read(key).value_or(defaultValue);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) { return read(key).has_value(); }

void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t value) {
  std::lock_guard lock(mutex_);
  int rc = bindKey(upsert_, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  std::string failure = rc == SQLITE_DONE ? std::string() : errorText(db_, rc);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (failure.empty()) {
    unsaved_.erase(key);
    return;
  }
  unsaved_[key] = value;
  logLine("preferences: could not save " + key + " to " + path_ + " (" + failure +
          "); keeping it for this session");
}

std::map<std::string, std::int32_t> SqlitePreferenceStore::all() {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::int32_t> values;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
    const int size = sqlite3_column_bytes(selectAll_, 0);
    if (auto v = columnValue(selectAll_, 1)) values[std::string(text ? text : "", size)] = *v;
  }
  if (rc != SQLITE_DONE && !readFailureLogged_) {
    readFailureLogged_ = true;
    logLine("preferences: cannot read " + path_ + " (" + errorText(db_, rc) + ")");
  }
  sqlite3_reset(selectAll_);
  for (const auto& [key, value] : unsaved_) values[key] = value;
  return values;
}

}  // namespace tracery::platform
