// The desktop game: tracery_desktop [--prefs FILE] [--ad-latency S] [--ad-fill F] ...

#include <SDL.h>

#include <cstdio>
#include <exception>

#include "app/desktop/desktop_game.h"
#include "app/desktop/desktop_options.h"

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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tracery: cannot start SDL: %s\n", SDL_GetError());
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
