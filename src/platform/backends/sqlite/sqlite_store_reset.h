#pragma once
// A fresh start for a player: the desktop store's progress cleared, with a complete copy kept
// beside it (what `tracery --reset-progress` does once the player said yes).

#include <chrono>
#include <string>

namespace tracery::platform {

class SqliteStoreReset {
 public:
  SqliteStoreReset() = delete;

  // What a reset did.
  struct Result {
    enum class Outcome { Cleared, NothingThere, Failed };
    Outcome outcome = Outcome::Failed;
    std::string backup;   // Cleared: the copy's path
    std::string problem;  // Failed: why, in a few words
  };

  // The copy's name for a store at `path` reset at `now`: PATH.bak-20261224T120000Z.
  static std::string backupName(const std::string& path, std::chrono::system_clock::time_point now);

  // Copies the store at `path` into backupName(path, now) (with -2, -3 ... when that is
  // taken), a consistent copy whatever its write-ahead log holds, then empties the store's
  // preferences in one transaction, so a game still running on it reads either all of its
  // progress or none. When the copy cannot be made nothing is changed; a file that is no
  // store of ours (no preferences table) is copied but not changed.
  static Result clear(const std::string& path, std::chrono::system_clock::time_point now);
};

}  // namespace tracery::platform
