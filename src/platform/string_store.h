#pragma once
// A small persistent store of texts by key, beside the preferences (which hold integers only):
// the editor's last designs. Desktop: a table in its own SQLite file beside the preferences'
// file; web: localStorage keys "tracery." + the key; tests and scripted runs: memory.

#include <optional>
#include <string>

namespace tracery::platform {

class StringStore {
 public:
  virtual ~StringStore() = default;
  // The text under `key`, or nothing when the key was never written (or was removed).
  virtual std::optional<std::string> getString(const std::string& key) = 0;
  // Writes `value` under `key`, durably before it returns where the store allows.
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // Forgets `key`.
  virtual void removeString(const std::string& key) = 0;
};

}  // namespace tracery::platform
