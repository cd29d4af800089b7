#pragma once
// The runner's output: whole lines, written and flushed as they happen, from any thread
// (log lines and advert events may come from threads other than the main one).

#include <mutex>
#include <ostream>
#include <string>

namespace tracery::sim {

class SimOutput {
 public:
  // Output to `out` (not owned).
  explicit SimOutput(std::ostream& out) : out_(out) {}
  // Writes one line and flushes it.
  void line(const std::string& text);

 private:
  std::mutex mutex_;
  std::ostream& out_;
};

}  // namespace tracery::sim
