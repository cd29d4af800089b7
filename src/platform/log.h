#pragma once
// The engine's text log: plain lines at one level, safe to write from any thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tracery::platform {

class Log {
 public:
  using Sink = std::function<void(const std::string&)>;

  // The process's log.
  static Log& get();

  // Writes one line.
  void write(const std::string& line);
  // Sets where lines go as they are written (in addition to the capture); empty for none.
  void setSink(Sink sink);
  // Every line written since the last clear, in order.
  std::vector<std::string> lines() const;
  // Forgets the captured lines.
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  Sink sink_;
};

// Writes one line to the process's log.
inline void logLine(const std::string& line) { Log::get().write(line); }

}  // namespace tracery::platform
