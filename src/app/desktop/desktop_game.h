#pragma once
// The desktop game: the engine and scenes in an SDL window, with sound, mouse and touch,
// progress in SQLite and the house advertising network. Frames follow the display while
// anything moves; when nothing does, the loop blocks in the event wait until input arrives or
// the next thing falls due (the frame driver says when: the level clock's next second, an
// advert's countdown, a delayed call), or another thread wakes it (an advert event), and a
// frame equal to the one on screen is not drawn again.

#include <chrono>
#include <memory>
#include <string>

#include "app/desktop/desktop_options.h"

namespace tracery {

class DesktopGame {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the store, the window, the sound and the advertising network and loads the main
  // menu; `started` is when the program started (for --timing). Throws std::runtime_error
  // when the game cannot run at all (no window).
  DesktopGame(const DesktopOptions& options, Clock::time_point started);
  // Stops the advertising network and the sound while the world still exists, then closes.
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Runs until the window is closed (or the program is asked to quit); the exit status.
  int run();

  // Where the progress lives: --prefs FILE, else prefs.db in SDL's per-user data folder
  // (made if missing); empty when there is no such folder.
  static std::string progressFile(const DesktopOptions& options);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tracery
