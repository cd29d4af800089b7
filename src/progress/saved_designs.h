#pragma once
// The editor's last designs, kept across runs in the string store beside the preferences: at
// most 10 draft codes under "figure.0" (the newest) to "figure.9".

#include <string>
#include <vector>

namespace tracery::platform {
class StringStore;
}

namespace tracery {

class SavedDesigns {
 public:
  static constexpr int kKept = 10;

  explicit SavedDesigns(platform::StringStore& store) : store_(store) {}

  // The kept designs' draft codes, newest first. A stored text that is no draft code (damaged,
  // or from elsewhere) is passed over with a log line and dropped at the next keep.
  std::vector<std::string> codes() const;
  // Keeps `code` as the newest; the same design kept before moves up rather than twice, and the
  // eleventh is forgotten.
  void keep(const std::string& code);

  // The key of the n-th newest design ("figure.0" the newest).
  static std::string key(int n) { return "figure." + std::to_string(n); }

 private:
  platform::StringStore& store_;
};

}  // namespace tracery
