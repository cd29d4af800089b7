#include "platform/backends/sqlite/sqlite_preference_store.h"

#include <sqlite3.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/memory_preference_store.h"

namespace tracery::platform {

struct SqlitePreferenceStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;     // null while the file holds no table yet
  sqlite3_stmt* selectAll = nullptr;  // likewise
  sqlite3_stmt* upsert = nullptr;     // null unless writable
  bool writable = false;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    sqlite3_finalize(select);
    sqlite3_finalize(selectAll);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
};

namespace {

namespace fs = std::filesystem;
using Connection = SqlitePreferenceStore::Connection;

constexpr const char* kTable = "preferences";

// SQLite's own side files of a database, in the order they are moved aside: the write-ahead log
// and a rollback journal hold data of the file and would be replayed into a fresh store made at
// the same path, so they go first; the shared-memory index is only derived from the log.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

// Waiting this long for another process that holds the file (a second copy of the game) is
// enough for its write to finish; beyond that the file is busy, not broken.
constexpr int kBusyTimeoutMs = 1000;
// While writes fail, every later write tries again: briefly, so that the game does not stall.
constexpr int kRetryBusyTimeoutMs = 100;
// Copies of the game making the store at once meet locks that SQLite does not wait for (the
// switch to WAL, the first table): opening tries again until this much time has passed.
constexpr std::chrono::milliseconds kOpenPatience{3000};
constexpr std::chrono::milliseconds kOpenRetryPause{20};

// How a connection is opened: to read and write; to read; to read a file that no lock or log
// may be taken for (a read-only folder, a side file that cannot be made, a file held by
// another program), as it stands.
enum class Mode { ReadWrite, ReadOnly, Immutable };

enum class Verdict {
  Usable,       // the connection is a working store (perhaps read-only)
  NotAStore,    // the file itself is proven bad: move it aside
  Busy,         // another connection holds it: try again
  Unavailable,  // nothing known to be wrong with the file, but it cannot be used now
};

struct Attempt {
  Verdict verdict = Verdict::Unavailable;
  std::string reason;
  std::unique_ptr<Connection> connection;
};

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool existsAtAll(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Only SQLite's own word that the file is not a database, or is damaged, proves it bad. A full
// disk, a read-only file or folder, a side file that cannot be made, a lock, an I/O error:
// none of these says anything about the file, which stays as it is.
Verdict classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Verdict::NotAStore;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Verdict::Busy;
    default:
      return Verdict::Unavailable;
  }
}

std::string errorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

Attempt fail(Attempt& a, Verdict verdict, std::string reason) {
  a.connection.reset();
  a.verdict = verdict;
  a.reason = std::move(reason);
  return std::move(a);
}

Attempt failRc(Attempt& a, int rc) {
  std::string reason = errorText(a.connection ? a.connection->db : nullptr, rc);
  return fail(a, classify(rc), std::move(reason));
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
// made). Anything else is some other program's database, which we must not write into: a
// table, index, view or trigger of any other name. SQLite's own objects are told apart by
// their exact "sqlite_" prefix (in LIKE an unescaped _ would match any character, letting
// through a table "sqlitefoo" or a trigger "sqlitetrg").
// Empty: nothing of ours yet, the preferences table is still to be made.
enum class Schema { Empty, Ours, Foreign };

// Every table a store of ours holds. A second store kept in the same file beside the
// preferences adds its table here (and the check of its columns to readSchema).
constexpr const char* kOurTables[] = {kTable};

int readSchema(sqlite3* db, Schema& schema) {
  std::vector<std::string> objects;
  int rc = query(db, "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 objects);
  if (rc != SQLITE_OK) return rc;
  bool havePreferences = false;
  for (const std::string& object : objects) {
    bool ours = false;
    for (const char* table : kOurTables) ours = ours || object == std::string("table ") + table;
    if (!ours) {
      schema = Schema::Foreign;
      return SQLITE_OK;
    }
    havePreferences = havePreferences || object == std::string("table ") + kTable;
  }
  if (!havePreferences) {
    schema = Schema::Empty;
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

// The file's name as an SQLite URI ("file:" and the path, percent-encoded).
std::string fileUri(const fs::path& path) {
  static const char* const hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.native()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Opens `path` as a store in `mode`, checking it as a whole before anything is written to it.
Attempt attempt(const fs::path& path, Mode mode, int busyTimeoutMs) {
  Attempt a;
  a.connection = std::make_unique<Connection>();
  Connection& c = *a.connection;
  int rc = SQLITE_OK;
  switch (mode) {
    case Mode::ReadWrite:
      rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
      break;
    case Mode::ReadOnly:
      rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
      break;
    case Mode::Immutable:
      rc = sqlite3_open_v2(fileUri(path).c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                           nullptr);
      break;
  }
  if (rc != SQLITE_OK) return failRc(a, rc);
  sqlite3_extended_result_codes(c.db, 1);
  // Until the file is known to be ours, closing must not fold its log into it: a file that is
  // moved aside keeps exactly the bytes it had.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(c.db, busyTimeoutMs);

  // Reads every page: a truncated or damaged file is found here, not in the middle of the game.
  std::vector<std::string> check;
  rc = query(c.db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return failRc(a, rc);
  if (check.size() != 1 || check[0] != "ok") {
    return fail(a, Verdict::NotAStore,
                "damaged database: " + (check.empty() ? std::string("no check result") : check[0]));
  }
  Schema schema = Schema::Foreign;
  rc = readSchema(c.db, schema);
  if (rc != SQLITE_OK) return failRc(a, rc);
  if (schema == Schema::Foreign) return fail(a, Verdict::NotAStore, "a database of another kind");

  // A read-only file opens read-only even when asked for both.
  c.writable = mode == Mode::ReadWrite && sqlite3_db_readonly(c.db, "main") == 0;
  if (c.writable) {
    std::vector<std::string> journal;
    rc = query(c.db, "PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_OK) return failRc(a, rc);
    // synchronous=NORMAL: in WAL mode a commit is complete once its frames are written to the
    // log file, without waiting for fsync. That survives the process being killed at any point
    // (the bytes are in the kernel's page cache, and the log replays on the next open); only a
    // power loss or a kernel crash can lose the last few writes, never corrupt the file. Being
    // killed is what a game on a phone or desktop meets every day; FULL would add an fsync,
    // milliseconds on phone flash, to every preference write, for the rarer threat.
    rc = sqlite3_exec(c.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failRc(a, rc);
    if (schema == Schema::Empty) {
      rc = sqlite3_exec(c.db,
                        "CREATE TABLE IF NOT EXISTS preferences ("
                        "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return failRc(a, rc);
      schema = Schema::Ours;
    }
  }

  const int prepareFlags = SQLITE_PREPARE_PERSISTENT;
  if (schema == Schema::Ours) {
    rc = sqlite3_prepare_v3(c.db, "SELECT value FROM preferences WHERE key = ?1", -1, prepareFlags, &c.select, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v3(c.db, "SELECT key, value FROM preferences ORDER BY key", -1, prepareFlags,
                              &c.selectAll, nullptr);
    }
  }
  if (rc == SQLITE_OK && c.writable) {
    rc = sqlite3_prepare_v3(c.db,
                            "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, prepareFlags, &c.upsert, nullptr);
  }
  if (rc != SQLITE_OK) return failRc(a, rc);
  if (c.writable) sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.verdict = Verdict::Usable;
  return a;
}

// attempt(), tried again for a while when it met a lock that SQLite did not wait for. One that
// it waited for in vain is held for long (another program): that is the answer.
Attempt patientAttempt(const fs::path& path, Mode mode) {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + kOpenPatience;
  for (;;) {
    const auto began = Clock::now();
    Attempt a = attempt(path, mode, kBusyTimeoutMs);
    const bool waited = Clock::now() - began >= std::chrono::milliseconds(kBusyTimeoutMs / 2);
    if (a.verdict != Verdict::Busy || waited || Clock::now() >= giveUp) return a;
    std::this_thread::sleep_for(kOpenRetryPause);
  }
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

// The line that starts a time of failed writes, whether the store opened unwritable or a
// write failed later.
void logWritesKept(const std::string& path, const std::string& problem) {
  logLine("preferences: cannot write " + path + " (" + problem +
          "); keeping new values in memory and trying again with every write");
}

std::unique_ptr<PreferenceStore> inMemory(const fs::path& path, const std::string& reason) {
  logLine("preferences: cannot use a store at " + path.native() + " (" + reason +
          "); keeping preferences in memory for this session");
  return std::make_unique<MemoryPreferenceStore>();
}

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

// Writes `writes` through a writable connection: one statement for one write, one transaction
// for several, so that they land all together or not at all. Empty on success, else why not.
std::string writeAll(Connection& c, const std::vector<UnsavedWrites::Write>& writes) {
  const bool several = writes.size() > 1;
  int rc = several ? sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
  for (std::size_t i = 0; rc == SQLITE_OK && i < writes.size(); ++i) {
    rc = bindKey(c.upsert, writes[i].key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(c.upsert, 2, writes[i].value);
    if (rc == SQLITE_OK) rc = sqlite3_step(c.upsert);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(c.upsert);
    sqlite3_clear_bindings(c.upsert);
  }
  if (several && rc == SQLITE_OK) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  std::string failure = errorText(c.db, rc);
  if (several && !sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

// After `failed`, a read-write attempt that failed for a reason outside the file: a connection
// that reads the file as it can be read (read-only; else as it stands, without locks or log),
// or, when even that proves the file bad, that verdict. `failed` keeps its reason otherwise.
void readAsItStands(const fs::path& file, Attempt& failed) {
  if (!isRegularFile(file)) return;
  for (Mode mode : {Mode::ReadOnly, Mode::Immutable}) {
    // Briefly: the read-write attempt before this one has waited already.
    Attempt reading = attempt(file, mode, kRetryBusyTimeoutMs);
    if (reading.verdict == Verdict::Busy || reading.verdict == Verdict::Unavailable) continue;
    failed.verdict = reading.verdict;
    failed.connection = std::move(reading.connection);
    if (failed.verdict == Verdict::NotAStore) failed.reason = reading.reason;
    return;
  }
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

  Attempt a = patientAttempt(file, Mode::ReadWrite);
  if (a.verdict == Verdict::Busy || a.verdict == Verdict::Unavailable) readAsItStands(file, a);
  if (a.verdict == Verdict::NotAStore) {
    a.connection.reset();
    std::string moveFailure;
    std::optional<fs::path> movedTo = moveAside(file, now, moveFailure);
    if (!movedTo) return inMemory(file, a.reason + "; " + moveFailure);
    logLine("preferences: " + file.native() + " is not a usable store (" + a.reason +
            "); moved aside to " + movedTo->native());
    a = patientAttempt(file, Mode::ReadWrite);
  }
  if (a.verdict == Verdict::Usable) {
    std::string problem = a.connection->writable ? std::string() : "the file is read-only";
    return std::unique_ptr<PreferenceStore>(
        new SqlitePreferenceStore(file.native(), std::move(a.connection), std::move(problem)));
  }
  // Nothing there can be read: the session's writes would be made from defaults, and saving
  // them later could write over progress the file holds. The session stays in memory.
  return inMemory(file, a.reason);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::unique_ptr<Connection> connection,
                                             std::string problem)
    : path_(std::move(path)), connection_(std::move(connection)) {
  if (!problem.empty()) {
    failing_ = true;
    logWritesKept(path_, problem);
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  std::lock_guard lock(mutex_);
  const std::size_t kept = unsaved_.size();
  if (kept > 0 && !saveLocked(true)) {
    logLine("preferences: could not save " + std::to_string(kept) + " kept value(s) to " + path_ + " before the exit");
  }
}

bool SqlitePreferenceStore::saveLocked(bool patient) {
  if (unsaved_.empty()) return true;
  std::string failure;
  // A connection that could not write is replaced by a fresh one, which writes if the file
  // takes writes again (the disk has room, the file or folder is writable, the side file can
  // be made). The old one goes first: a process shares one lock and index state per file, and
  // a connection that could not make its index would leave the fresh one unable to write.
  if (failing_ || !connection_ || !connection_->writable) {
    connection_.reset();
    Attempt fresh = attempt(path_, Mode::ReadWrite, failing_ && !patient ? kRetryBusyTimeoutMs : kBusyTimeoutMs);
    if (fresh.verdict == Verdict::Usable) {
      if (!fresh.connection->writable) failure = "the file is read-only";
    } else {
      failure = fresh.reason;
      readAsItStands(path_, fresh);
      if (fresh.verdict != Verdict::Usable) fresh.connection.reset();
    }
    connection_ = std::move(fresh.connection);
  }
  if (connection_ && connection_->writable) failure = writeAll(*connection_, unsaved_.inOrder());
  if (failure.empty()) {
    unsaved_.saved(unsaved_.size());
    if (failing_) {
      failing_ = false;
      logLine("preferences: " + path_ + " can be written again; the kept values are saved");
    }
    return true;
  }
  if (!failing_) {
    failing_ = true;
    logWritesKept(path_, failure);
  }
  return false;
}

void SqlitePreferenceStore::readFailedLocked(int rc) {
  // Once per session: a failing disk would otherwise fill the log on every frame.
  if (readFailureLogged_) return;
  readFailureLogged_ = true;
  logLine("preferences: cannot read " + path_ + " (" + errorText(connection_ ? connection_->db : nullptr, rc) + ")");
}

std::optional<std::int32_t> SqlitePreferenceStore::read(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (auto kept = unsaved_.find(key)) return kept;
  if (!connection_ || !connection_->select) return std::nullopt;
  sqlite3_stmt* select = connection_->select;
  std::optional<std::int32_t> value;
  int rc = bindKey(select, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) {
    value = columnValue(select, 0);
  } else if (rc != SQLITE_DONE) {
    readFailedLocked(rc);
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return value;
}

std::int32_t SqlitePreferenceStore::getInt(const std::string& key, std::int32_t defaultValue) {
  return read(key).value_or(defaultValue);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) { return read(key).has_value(); }

void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t value) {
  std::lock_guard lock(mutex_);
  unsaved_.add(key, value);
  saveLocked();
}

bool SqlitePreferenceStore::keepingWrites() {
  std::lock_guard lock(mutex_);
  return !unsaved_.empty();
}

std::map<std::string, std::int32_t> SqlitePreferenceStore::all() {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::int32_t> values;
  if (connection_ && connection_->selectAll) {
    sqlite3_stmt* selectAll = connection_->selectAll;
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
      const int size = sqlite3_column_bytes(selectAll, 0);
      if (auto v = columnValue(selectAll, 1)) values[std::string(text ? text : "", size)] = *v;
    }
    if (rc != SQLITE_DONE) readFailedLocked(rc);
    sqlite3_reset(selectAll);
  }
  unsaved_.overlay(values);
  return values;
}

}  // namespace tracery::platform
