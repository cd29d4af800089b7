#pragma once
// The desktop string store: a table of texts by key in an SQLite file of its own, beside the
// preferences' file (which holds their table and nothing else).

#include <map>
#include <memory>
#include <string>

#include "platform/string_store.h"

struct sqlite3;

namespace tracery::platform {

// Texts by key in a table (key TEXT PRIMARY KEY, value TEXT), every write its own autocommit
// transaction. A file that is not such a store is left as it is: the texts are then kept in
// memory for the session, and a log line says so. Main thread only.
class SqliteStringStore final : public StringStore {
 public:
  // Opens (or makes) the store at `path`; a store in memory when that cannot be done.
  static std::unique_ptr<StringStore> open(const std::string& path);
  // The file beside a preferences file: "prefs.db" gives "prefs.figures.db".
  static std::string besidePreferences(const std::string& prefsPath);

  ~SqliteStringStore() override;
  SqliteStringStore(const SqliteStringStore&) = delete;
  SqliteStringStore& operator=(const SqliteStringStore&) = delete;

  std::optional<std::string> getString(const std::string& key) override;
  // On a failed write logs it once and keeps the text for the session (a later write retries).
  void setString(const std::string& key, const std::string& value) override;
  void removeString(const std::string& key) override;

 private:
  SqliteStringStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
  bool run(const char* sql, const std::string& key, const std::string* value);

  std::string path_;
  sqlite3* db_;
  // What the file could not take: the session still sees it.
  std::map<std::string, std::optional<std::string>> unsaved_;
  bool failureLogged_ = false;
};

}  // namespace tracery::platform
