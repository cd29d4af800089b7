#pragma once
// A memory store that counts writes per key, to show where an operation writes nothing.

#include <map>
#include <string>

#include "platform/memory_preference_store.h"

namespace tracery {

class CountingStore final : public platform::PreferenceStore {
 public:
  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override {
    return inner_.getInt(key, defaultValue);
  }
  void setInt(const std::string& key, std::int32_t value) override {
    ++writes[key];
    inner_.setInt(key, value);
  }
  bool hasKey(const std::string& key) override { return inner_.hasKey(key); }
  std::map<std::string, std::int32_t> all() override { return inner_.all(); }

  // Writes per key since the last reset.
  std::map<std::string, int> writes;

 private:
  platform::MemoryPreferenceStore inner_;
};

}  // namespace tracery
