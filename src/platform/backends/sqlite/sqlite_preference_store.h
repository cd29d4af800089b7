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
#include "platform/unsaved_writes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tracery::platform {

// Integers by key in a table (key TEXT PRIMARY KEY, value INTEGER). Every setInt is its own
// transaction, so it is on disk before setInt returns and survives the process being killed at
// any moment. A file is moved aside (never deleted) only when it is proven not to be a store
// of ours; any other trouble leaves it exactly as it is.
//
// When the file cannot be written (a full disk, a read-only file or folder, a side file that
// cannot be made, another program holding it), the store reads what it can and keeps new
// writes in memory, in order (UnsavedWrites); every later write, and the store's destruction
// (a clean exit), tries to write them, and the first that can writes them all. One log line
// says when this starts and one when it ends. Safe to call from any thread (one lock).
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the store at `path`. A file there that is not a store (not a database, damaged,
  // holding anything but our one table) is renamed to PATH.corrupt-<UTC time> together with
  // its -wal/-shm/-journal side files, a log line says so, and a fresh store is made at `path`.
  // A store that is busy (another copy of the game making or writing it) is waited for. When
  // no file can be had at all (an unusable name, a folder in the way), or the one there cannot
  // even be read, the preferences are kept in memory for the session and a log line says so.
  static std::unique_ptr<PreferenceStore> open(const std::string& path);
  // The same, with the time used to name a moved-aside file given (tests).
  static std::unique_ptr<PreferenceStore> open(const std::string& path,
                                               std::chrono::system_clock::time_point now);
  // The name a corrupt store at `path` is moved to at `now`, before any counter is added.
  static std::string corruptName(const std::string& path,
                                 std::chrono::system_clock::time_point now);
  // `now` in UTC as the names of moved-aside and backed-up stores carry it: 20261224T120000Z.
  static std::string utcStamp(std::chrono::system_clock::time_point now);

  // A clean exit: writes what is still kept, if the file takes it now.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // The kept or stored value, or `defaultValue` when the key is absent or holds no 32-bit integer.
  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override;
  // Stores `value` durably, with every kept write before it; when the file cannot take them,
  // keeps them all for a later write.
  void setInt(const std::string& key, std::int32_t value) override;
  // Whether getInt would find a value for `key`.
  bool hasKey(const std::string& key) override;
  // Every key holding a 32-bit integer, with its value (kept ones included).
  std::map<std::string, std::int32_t> all() override;

  // Whether writes wait in memory for the file to take them.
  bool keepingWrites();

  // A connection to the file and its statements (sqlite_preference_store.cpp).
  struct Connection;

 private:
  SqlitePreferenceStore(std::string path, std::unique_ptr<Connection> connection, std::string problem);
  std::optional<std::int32_t> read(const std::string& key);
  // Writes the kept writes in one transaction, first getting a writable connection when the
  // one held cannot write (waiting for a lock only briefly while failing, unless `patient`).
  // Returns whether they were written; logs the start and the end of a time of failures.
  bool saveLocked(bool patient = false);
  void readFailedLocked(int rc);

  std::mutex mutex_;
  std::string path_;
  std::unique_ptr<Connection> connection_;  // null once the file could not even be read
  UnsavedWrites unsaved_;
  bool failing_ = false;  // the start of the failures was logged, their end not yet
  bool readFailureLogged_ = false;
};

}  // namespace tracery::platform
