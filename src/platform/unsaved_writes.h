#pragma once
// Preference writes that storage has not taken yet (a full disk, a read-only file, a browser
// whose quota is used up), in the order they were made. The session still reads them, and the
// store writes them, in that order, by the first write that storage takes again. A key written
// again moves to the end with its new value, so the list holds each key once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tracery::platform {

class UnsavedWrites {
 public:
  struct Write {
    std::string key;
    std::int32_t value;
  };

  // Keeps `value` under `key`, after every other kept write.
  void add(const std::string& key, std::int32_t value) {
    std::erase_if(writes_, [&](const Write& w) { return w.key == key; });
    writes_.push_back({key, value});
  }
  // The kept value of `key`, if one is kept.
  std::optional<std::int32_t> find(const std::string& key) const {
    const auto it = std::find_if(writes_.begin(), writes_.end(), [&](const Write& w) { return w.key == key; });
    if (it == writes_.end()) return std::nullopt;
    return it->value;
  }
  // Lays the kept values over `values` (what storage holds).
  void overlay(std::map<std::string, std::int32_t>& values) const {
    for (const Write& w : writes_) values[w.key] = w.value;
  }
  // The kept writes, oldest first.
  const std::vector<Write>& inOrder() const { return writes_; }
  // The oldest `count` writes were saved.
  void saved(std::size_t count) { writes_.erase(writes_.begin(), writes_.begin() + static_cast<std::ptrdiff_t>(std::min(count, writes_.size()))); }
  bool empty() const { return writes_.empty(); }
  std::size_t size() const { return writes_.size(); }

 private:
  std::vector<Write> writes_;
};

}  // namespace tracery::platform
