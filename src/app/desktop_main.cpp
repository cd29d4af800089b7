// The desktop game: tracery [--prefs FILE] [--ad-latency S] [--ad-fill F] ...
//                   tracery --reset-progress [--prefs FILE]

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/progress_reset.h"
#include "app/desktop/video_drivers.h"

namespace {

// Restricts SDL to the video drivers that show a window, unless SDL_VIDEODRIVER names its own
// choice. Returns the list tried, for the message when none works.
std::string chooseVideoDrivers() {
  if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen != '\0') return chosen;
  std::vector<std::string> compiled;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) compiled.emplace_back(SDL_GetVideoDriver(i));
  const std::string drivers = tracery::windowVideoDrivers(compiled, tracery::DisplayEnvironment::current());
  // An empty list would let SDL choose freely again; a name no driver has makes it fail.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
  return drivers.empty() ? "none" : drivers;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = tracery::DesktopGame::Clock::now();
  tracery::DesktopOptions options;
  try {
    options = tracery::DesktopOptions::parse(argc - 1, argv + 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tracery: %s\n%s\n", e.what(), tracery::DesktopOptions::usage());
    return 2;
  }
  if (options.help) {
    std::printf("%s\n", tracery::DesktopOptions::usage());
    return 0;
  }
  if (options.resetProgress) {
    // Needs no display: the question and the outcome go to the terminal.
    return tracery::resetProgress(tracery::DesktopGame::progressFile(options), std::cin, std::cerr, std::cout);
  }
  const std::string drivers = chooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "tracery: the desktop game needs a display, and none answered (video drivers tried: %s); "
                 "./tracery sim runs the game without one\n",
                 drivers.c_str());
    return 1;
  }
  int status = 1;
  try {
    tracery::DesktopGame game(options, started);
    status = game.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tracery: %s\n", e.what());
  }
  SDL_Quit();
  return status;
}
