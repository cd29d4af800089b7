#pragma once
// Preferences in the browser's localStorage: key "tracery." + the key, value in decimal.
// Every read and write goes to storage at once, so progress is kept the moment it changes.
// When storage throws (private browsing, storage disabled, quota full) the store logs it
// once and keeps the session's values in memory from then on, starting from what storage
// still let it read, so the game plays on and loses nothing of the session.

#include <set>

#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace tracery::platform {

class WebPreferenceStore final : public PreferenceStore {
 public:
  // Prefix of every key in localStorage.
  static constexpr const char* kPrefix = "tracery.";

  // Asks the browser once to keep the site's storage (navigator.storage.persist()).
  WebPreferenceStore();

  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override;
  void setInt(const std::string& key, std::int32_t value) override;
  bool hasKey(const std::string& key) override;
  std::map<std::string, std::int32_t> all() override;

  // Whether storage failed and the values now live in memory only.
  bool inMemory() const { return failed_; }

 private:
  enum class Read { Absent, Found, Malformed, Failed };
  Read read(const std::string& key, std::int32_t& value);
  std::map<std::string, std::int32_t> readAll(bool& ok);
  void fallBack();

  bool failed_ = false;
  MemoryPreferenceStore memory_;
  std::set<std::string> reportedMalformed_;
};

}  // namespace tracery::platform
