#pragma once
// The desktop preference store: one SQLite file in WAL mode.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tracery::platform {

// Integers by key in a table (key TEXT PRIMARY KEY, value INTEGER). Every setInt is its own
// autocommit transaction, so it is on disk before setInt returns and survives the process being
// killed at any moment. A file that is not a valid store is moved aside, never deleted.
// Safe to call from any thread (one lock around the connection).
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the store at `path`. A file there that cannot be opened as a store (not a database,
  // damaged, someone else's schema) is renamed to PATH.corrupt-<UTC time> together with its
  // -wal/-shm/-journal side files, a log line says so, and a fresh store is made at `path`.
  // When no store can be made there (unwritable folder, the file is held by another process),
  // the preferences are kept in memory for the session and a log line says so.
  static std::unique_ptr<PreferenceStore> open(const std::string& path);
  // The same, with the time used to name a moved-aside file given (tests).
  static std::unique_ptr<PreferenceStore> open(const std::string& path,
                                               std::chrono::system_clock::time_point now);
  // The name a corrupt store at `path` is moved to at `now`, before any counter is added.
  static std::string corruptName(const std::string& path,
                                 std::chrono::system_clock::time_point now);
  // `now` in UTC as the names of moved-aside and backed-up stores carry it: 20261224T120000Z.
  static std::string utcStamp(std::chrono::system_clock::time_point now);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // The stored value, or `defaultValue` when the key is absent or holds no 32-bit integer.
  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override;
  // Stores `value` durably; on a storage failure logs it and keeps the value for the session.
  void setInt(const std::string& key, std::int32_t value) override;
  // Whether getInt would find a value for `key`.
  bool hasKey(const std::string& key) override;
  // Every key holding a 32-bit integer, with its value.
  std::map<std::string, std::int32_t> all() override;

 private:
  SqlitePreferenceStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert,
                        sqlite3_stmt* selectAll);
  std::optional<std::int32_t> read(const std::string& key);

  std::mutex mutex_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  // Values whose write failed: the session still sees them, and a later write retries.
  std::map<std::string, std::int32_t> unsaved_;
  bool readFailureLogged_ = false;
};

}  // namespace tracery::platform
