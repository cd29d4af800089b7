#pragma once
// One advert format's loads as the ads manager runs them: at most one load or scheduled retry
// at a time (a request made meanwhile joins it), and after failed loads in a row a growing
// wait before the next attempt: none after the first failure, then 1 s, 2 s, 4 s, ... up to
// 60 s. A load that completes starts the count again. Plain data: the owner locks around it.
//
//   if (auto ticket = chain.start()) load(*ticket);          // else a load is in flight
//   on loaded:  chain.loaded(ticket);
//   on failed:  if (auto wait = chain.failed(ticket)) *wait == 0 ? retry now : retry after *wait
//   retry due:  chain.retryDue(); then start() again

#include <cstdint>
#include <optional>

namespace tracery {

class LoadChain {
 public:
  // Names one load, so that a late or repeated event of another is told apart; 0 names none.
  using Ticket = std::uint64_t;

  // The longest wait between two attempts, in seconds.
  static constexpr double kLongestWait = 60;
  // The wait before the attempt that follows `failures` failed loads in a row: 0 after the
  // first, then 1, 2, 4, ... seconds, at most kLongestWait.
  static double retryDelay(int failures);

  // A load is about to start: its ticket, or empty when a load or a scheduled retry is
  // already in flight (the caller then joins it).
  std::optional<Ticket> start();
  // The load `ticket` did not start after all (it failed before reaching the network).
  void abandon(Ticket ticket);
  // The load `ticket` completed: failures count from zero again.
  void loaded(Ticket ticket);
  // The load `ticket` failed: the seconds to wait before the next attempt (0: at once, and a
  // load may start now; otherwise a retry is scheduled and the caller calls retryDue() when
  // it is due). Empty when `ticket` is not the load in flight (a late or repeated event).
  std::optional<double> failed(Ticket ticket);
  // The scheduled retry is due: a load may start again.
  void retryDue();

  // The load in flight; 0 when none is.
  Ticket inFlight() const { return state_ == State::Loading ? ticket_ : 0; }
  // Whether a retry is scheduled.
  bool waiting() const { return state_ == State::Waiting; }
  // Failed loads in a row.
  int failures() const { return failures_; }

 private:
  enum class State { Idle, Loading, Waiting };
  State state_ = State::Idle;
  Ticket ticket_ = 0;
  Ticket lastTicket_ = 0;
  int failures_ = 0;
};

}  // namespace tracery
