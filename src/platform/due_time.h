#pragma once
// Pacing: how a frame loop learns when it must run again. Every part of the game that changes
// on its own in time answers "seconds of game time until my next change" (0: at the next
// frame, kNeverDue: only input or another part can change me), and the world folds the answers
// into one (World::secondsUntilDue), which the frame driver turns into a sleep.

#include <limits>

namespace tracery::platform {

// Nothing falls due: only input wakes the game.
inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();

// A due time from outside the world's objects (a service such as an advertising network):
// seconds until its next change; kNeverDue when it waits for nothing. Main thread only. A plain
// function and the object it asks: the source is owned elsewhere and outlives its entry.
struct DueSource {
  double (*due)(const void* context) = nullptr;
  const void* context = nullptr;
  // The source's answer now.
  double operator()() const { return due(context); }
  explicit operator bool() const { return due != nullptr; }
};

}  // namespace tracery::platform
