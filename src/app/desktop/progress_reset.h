#pragma once
// `tracery --reset-progress`: asks the player once whether to clear the saved progress, and
// on yes clears it, keeping a copy beside it (prefs.db.bak-<UTC time>).

#include <chrono>
#include <iosfwd>
#include <string>

namespace tracery {

// Resets the progress stored at `path`: the question goes to `ask`, the answer is one line of
// `answers` (yes: "y" or "yes", any case), the outcome one line to `out`. Returns the exit
// status: 0 cleared (or nothing was saved), 1 declined (no answer counts as no) or failed,
// the store then as it was.
int resetProgress(const std::string& path, std::istream& answers, std::ostream& ask, std::ostream& out,
                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace tracery
