#pragma once
// A preference store held in memory: tests, and the fallback when storage fails.

#include "platform/preference_store.h"

namespace tracery::platform {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::int32_t getInt(const std::string& key, std::int32_t defaultValue) override {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
  }
  void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
  bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
  std::map<std::string, std::int32_t> all() override { return values_; }

 private:
  std::map<std::string, std::int32_t> values_;
};

}  // namespace tracery::platform
