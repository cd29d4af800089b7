#pragma once
// A string store held in memory: tests, scripted runs, and the fallback when storage fails.

#include <map>

#include "platform/string_store.h"

namespace tracery::platform {

class MemoryStringStore final : public StringStore {
 public:
  std::optional<std::string> getString(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void removeString(const std::string& key) override { values_.erase(key); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tracery::platform
