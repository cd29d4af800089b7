#pragma once
// Preferences in the browser's localStorage: key "tracery." + the key, value in decimal.
// Every read and write goes to storage at once, so progress is kept the moment it changes.
// When storage refuses a write (quota full, private browsing, storage disabled) the store
// keeps it, and every later one, in memory, in order (UnsavedWrites): the session goes on
// seeing them, and the next write that storage takes writes them all, as does the page being
// hidden (pagehide, or the tab going to the background). Storage that cannot be read shows
// what the session wrote. One log line when this starts and one when it ends.

#include <optional>
#include <string>
#include <vector>

#include "platform/preference_store.h"
#include "platform/unsaved_writes.h"

namespace tracery::platform {

class WebPreferenceStore final : public PreferenceStore {
 public:
  // Prefix of every key in localStorage.
  static constexpr const char* kPrefix = "tracery.";

  // Asks the browser once to keep the site's storage (navigator.storage.persist()); the page
  // (web/runtime.js) tells this store when it is hidden. One store at a time.
  WebPreferenceStore();
  ~WebPreferenceStore() override;
  WebPreferenceStore(const WebPreferenceStore&) = delete;
  WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override;
  void setInt(const std::string& key, std::int32_t value) override;
  bool hasKey(const std::string& key) override;
  std::map<std::string, std::int32_t> all() override;

  // Whether writes wait in memory for storage to take them.
  bool inMemory() const { return !unsaved_.empty(); }
  // Writes what is kept, oldest first, as far as storage takes it (the page is being hidden);
  // returns whether nothing is kept any more.
  bool save();

 private:
  enum class Read { Absent, Found, Malformed, Failed };
  Read read(const std::string& key, std::int32_t& value);
  // The kept or stored value of `key`; empty when there is none (or storage cannot be read).
  std::optional<std::int32_t> lookup(const std::string& key);
  std::map<std::string, std::int32_t> readAll(bool& ok);
  // Logs the start of a time of failures, once.
  void failing();

  UnsavedWrites unsaved_;
  bool failing_ = false;
  std::vector<std::string> reportedMalformed_;  // a few keys at most: searched in turn
};

}  // namespace tracery::platform
