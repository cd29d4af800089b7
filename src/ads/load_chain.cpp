#include "ads/load_chain.h"

#include <algorithm>

namespace tracery {

double LoadChain::retryDelay(int failures) {
  if (failures <= 1) return 0;
  // 2^(failures - 2); from 2^6 on that is past the longest wait.
  return std::min(kLongestWait, static_cast<double>(1 << std::min(failures - 2, 6)));
}

std::optional<LoadChain::Ticket> LoadChain::start() {
  if (state_ != State::Idle) return std::nullopt;
  state_ = State::Loading;
  ticket_ = ++lastTicket_;
  return ticket_;
}

void LoadChain::abandon(Ticket ticket) {
  if (inFlight() == ticket) state_ = State::Idle;
}

void LoadChain::loaded(Ticket ticket) {
  if (inFlight() != ticket || ticket == 0) return;
  state_ = State::Idle;
  failures_ = 0;
}

std::optional<double> LoadChain::failed(Ticket ticket) {
  if (inFlight() != ticket || ticket == 0) return std::nullopt;
  // Capped, so that a network failing for weeks never overflows the count.
  failures_ = std::min(failures_ + 1, 1 << 20);
  const double wait = retryDelay(failures_);
  state_ = wait > 0 ? State::Waiting : State::Idle;
  return wait;
}

void LoadChain::retryDue() {
  if (state_ == State::Waiting) state_ = State::Idle;
}

}  // namespace tracery
