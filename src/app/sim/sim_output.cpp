/*
 * Writes the text and its newline under one lock, so that lines from different threads do not mix.
 */
#include "app/sim/sim_output.h"

namespace tracery::sim {

void SimOutput::line(const std::string& text) {
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  out_.flush();
}

}  // namespace tracery::sim
