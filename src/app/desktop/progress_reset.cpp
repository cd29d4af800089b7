/*
 * Runs the reset as a short dialogue: it looks for a store, asks once, and calls the SQLite reset
 * only after a clear yes. Each way out writes one line to `out` and returns the exit status.
 */
#include "app/desktop/progress_reset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include "platform/backends/sqlite/sqlite_store_reset.h"

namespace tracery {

namespace {

bool isYes(std::string answer) {
  // Drops whitespace anywhere, so " Y\r" becomes "y" once lowered.
  std::erase_if(answer, [](unsigned char c) { return std::isspace(c) != 0; });
  std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
  return answer == "y" || answer == "yes";
}

}  // namespace

int resetProgress(const std::string& path, std::istream& answers, std::ostream& ask, std::ostream& out,
                  std::chrono::system_clock::time_point now) {
  using Outcome = platform::SqliteStoreReset::Result::Outcome;
  if (path.empty()) {
    out << "tracery: there is no folder for saved progress, so there is nothing to clear\n";
    return 1;
  }
  std::error_code ec;
  // symlink_status doesn't follow a link, so one whose target is gone still counts as present.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    out << "tracery: no progress is saved in " << path << "\n";
    return 0;
  }
  // The question ends without a newline, hence the flush. clear() gets the same `now` as the name
  // shown here.
  ask << "Clear all saved progress in " << path << "?\nA copy is kept as "
      << platform::SqliteStoreReset::backupName(path, now) << ". [y/N] " << std::flush;
  std::string answer;
  // End of input counts as no, but a last "y" without a newline is still read.
  if (!std::getline(answers, answer) || !isYes(answer)) {
    out << "tracery: nothing cleared\n";
    return 1;
  }
  const platform::SqliteStoreReset::Result r = platform::SqliteStoreReset::clear(path, now);
  switch (r.outcome) {
    case Outcome::Cleared:
      out << "tracery: progress cleared; the copy is " << r.backup << "\n";
      return 0;
    // Reached if the store goes away while the question waits.
    case Outcome::NothingThere:
      out << "tracery: no progress is saved in " << path << "\n";
      return 0;
    case Outcome::Failed:
      break;
  }
  out << "tracery: " << path << ": " << r.problem << "; nothing cleared\n";
  return 1;
}

}  // namespace tracery
