#include "platform/log.h"

namespace tracery::platform {

Log& Log::get() {
  static Log log;
  return log;
}

void Log::write(const std::string& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
  // The sink runs under the lock so that lines reach it in the order they were captured.
  if (sink_) sink_(line);
}

void Log::setSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace tracery::platform
