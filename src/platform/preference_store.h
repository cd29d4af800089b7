#pragma once
// The persistent key-value store of 32-bit integers.

#include <cstdint>
#include <map>
#include <string>

namespace tracery::platform {

// Integers by string key; every write is made durable by the store itself, at once.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  // The value under `key`, or `defaultValue` when the key was never written.
  virtual std::int32_t getInt(const std::string& key, std::int32_t defaultValue) = 0;
  // Writes `value` under `key`.
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  // Whether `key` has been written.
  virtual bool hasKey(const std::string& key) = 0;
  // Every key and value, for dumps and tests.
  virtual std::map<std::string, std::int32_t> all() = 0;
};

}  // namespace tracery::platform
