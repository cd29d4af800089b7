#pragma once
// Texts in the browser's localStorage: key "tracery." + the key. When storage throws (private
// browsing, storage disabled, quota full) the store logs it once and keeps the session's texts
// in memory from then on.

#include "platform/memory_string_store.h"
#include "platform/string_store.h"

namespace tracery::platform {

class WebStringStore final : public StringStore {
 public:
  std::optional<std::string> getString(const std::string& key) override;
  void setString(const std::string& key, const std::string& value) override;
  void removeString(const std::string& key) override;

 private:
  void fallBack();

  bool failed_ = false;
  MemoryStringStore memory_;
};

}  // namespace tracery::platform
