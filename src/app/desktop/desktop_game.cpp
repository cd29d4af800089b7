#include "app/desktop/desktop_game.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_network_setup.h"
#include "platform/ads/house_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/audio_mixer.h"
#include "platform/backends/posix/desktop_url_opener.h"
#include "platform/backends/sdl/sdl_audio_output.h"
#include "platform/backends/sdl/sdl_pointer_source.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/backends/sqlite/sqlite_string_store.h"
#include "platform/figure_links.h"
#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "platform/memory_string_store.h"
#include "platform/world.h"
#include "scenes/frame_driver.h"
#include "scenes/scenes.h"
#include "scenes/sound_clips.h"

namespace tracery {

namespace {

using namespace std::chrono_literals;
using platform::Vec2;
namespace ads = platform::ads;

// Ticks while something moves: the display's pace.
constexpr auto kBusyPeriod = std::chrono::microseconds(16'667);
// A sleep until something falls due wakes this much after it, so the frame it runs is past
// the due time rather than a hair short of it.
constexpr auto kDueMargin = 1ms;

double milliseconds(DesktopGame::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

struct DesktopGame::Parts {
  DesktopOptions options;
  Clock::time_point started;
  std::unique_ptr<platform::PreferenceStore> prefs;
  std::unique_ptr<platform::StringStore> designs;  // beside the preferences
  // Share copies the code to the clipboard; Ctrl+V pastes; --figure opens the game on a code.
  platform::QueuedFigureLinks figureLinks;
  platform::AudioMixer mixer{kSoundSampleRate};
  platform::DesktopUrlOpener links;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlAudioOutput> audio;
  platform::Counted<ads::HouseNetwork> house;
  std::unique_ptr<FrameDriver> driver;
  platform::SdlPointerSource pointer;
  std::vector<platform::WindowPointerSample> samples;
  std::string phases;  // --timing: how long each part of the start took
  Clock::time_point phaseStart;
  bool running = true;
  Uint32 wakeEvent = 0;  // the event another thread pushes to end the loop's wait
  bool woken = false;    // one came since the last frame
  long wakeUps = 0;      // --timing: times the loop came back from waiting

  // --timing: notes the time since the last phase ended.
  void phase(const char* name) {
    const Clock::time_point now = Clock::now();
    phases += std::string(phases.empty() ? "" : ", ") + name + " " + std::to_string(static_cast<int>(milliseconds(now - phaseStart) + 0.5)) + " ms";
    phaseStart = now;
  }
  void handle(const SDL_Event& e);
  void tick(double elapsed);
};

DesktopGame::DesktopGame(const DesktopOptions& options, Clock::time_point started) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.options = options;
  p.started = started;
  p.phaseStart = started;
  p.phase("sdl");
  if (options.verbose) {
    platform::Log::get().setSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  }

  const std::string path = progressFile(options);
  if (path.empty()) {
    std::fprintf(stderr, "tracery: no folder for saved progress (%s); progress lasts this session only\n",
                 SDL_GetError());
    p.prefs = std::make_unique<platform::MemoryPreferenceStore>();
    p.designs = std::make_unique<platform::MemoryStringStore>();
  } else {
    p.prefs = platform::SqlitePreferenceStore::open(path);
    p.designs = platform::SqliteStringStore::open(platform::SqliteStringStore::besidePreferences(path));
  }
  p.figureLinks.opening = options.figure;
  p.figureLinks.onShare = [](const std::string& code) { return SDL_SetClipboardText(code.c_str()) == 0; };
  p.phase("store");

  platform::SdlWindow::Options window;
  window.renderer = options.gpu ? platform::SdlWindow::Options::Renderer::Gpu
                                : platform::SdlWindow::Options::Renderer::Software;
  p.window = std::make_unique<platform::SdlWindow>(window);
  p.phase("window");
  p.audio = std::make_unique<platform::SdlAudioOutput>(p.mixer);
  if (!p.audio->playing()) std::fprintf(stderr, "tracery: %s; the game runs silent\n", p.audio->problem().c_str());
  p.phase("sound");

  registerScenes();
  p.world = std::make_unique<platform::World>(*p.prefs);
  p.world->setAudio(&p.mixer);
  p.world->setUrlOpener(&p.links);
  p.world->setStrings(p.designs.get());
  p.world->setFigureLinks(&p.figureLinks);
  if (options.verbose) {
    p.world->onSceneLoaded = [](const std::string& name) { std::fprintf(stderr, "scene: %s\n", name.c_str()); };
  }
  // Installed before the first scene: the main menu's ads manager sets itself up on it.
  p.house = AdNetworkSetup::installHouse(options.ads, ads::HouseNetwork::Mode::Threaded);
  p.driver = std::make_unique<FrameDriver>(*p.world, p.window->canvas(), p.house.get());
  p.driver->resize(p.window->size());
  // The advert network's thread and anything it hands the main thread end the loop's wait.
  p.wakeEvent = SDL_RegisterEvents(1);
  if (p.wakeEvent != static_cast<Uint32>(-1)) {
    p.driver->setWake([type = p.wakeEvent] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
  p.world->loadScene("MainMenu");
  p.phase("world");
}

std::string DesktopGame::progressFile(const DesktopOptions& options) {
  if (!options.prefsPath.empty()) return options.prefsPath;
  char* folder = SDL_GetPrefPath("tracery", "Tracery");
  if (folder == nullptr) return {};
  std::string path = std::string(folder) + "prefs.db";
  SDL_free(folder);
  return path;
}

DesktopGame::~DesktopGame() {
  Parts& p = *parts_;
  // The network's thread stops while the world it hands events to still exists.
  ads::MobileAds::setNetwork(nullptr);
  p.driver.reset();
  p.house.reset();
  p.audio.reset();
  p.world.reset();
  p.window.reset();
  platform::Log::get().setSink(nullptr);
}

void DesktopGame::Parts::handle(const SDL_Event& e) {
  if (e.type == wakeEvent) {  // another thread asked for a frame
    woken = true;
    return;
  }
  switch (e.type) {
    case SDL_QUIT: running = false; return;
    case SDL_KEYDOWN:
      // Escape (and a device's back key) is the screen's Back button.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) driver->back();
      // Ctrl+V (Cmd+V on a Mac): the clipboard's text goes to the game, which opens a code in it.
      if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && SDL_HasClipboardText()) {
        if (char* text = SDL_GetClipboardText()) {
          figureLinks.pasted = text;
          SDL_free(text);
          woken = true;  // a calm game wakes for the frame that takes it
        }
      }
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: running = false; return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: driver->resize(window->size()); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: pointer.cancel(samples); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: driver->redraw(); return;
        default: return;
      }
      break;
    default: pointer.handle(e, window->size(), samples); break;
  }
  driver->pointers(samples);
  samples.clear();
}

void DesktopGame::Parts::tick(double elapsed) {
  const bool due = driver->run(elapsed);
  if (world->frameCount() == 1) phase("first frame run");
  audio->pump(driver->lastStep());
  if (!due) return;
  // The window opens hidden and is shown with its first frame (drawn again should the
  // window system expose it later).
  if (driver->framesDrawn() == 0) window->show();
  driver->draw();
  if (driver->framesDrawn() == 1 && options.timing) {
    const Vec2 px = window->pixelSize(), size = window->size();
    phase("drawn");
    std::fprintf(stderr, "tracery: first frame shown after %.1f ms (renderer %s%s, window %gx%g, %gx%g pixels; %s)\n",
                 milliseconds(Clock::now() - started), window->rendererName().c_str(),
                 window->vsync() ? ", vsync" : "", size.x, size.y, px.x, px.y, phases.c_str());
  }
}

int DesktopGame::run() {
  Parts& p = *parts_;
  Clock::time_point last = Clock::now();
  p.tick(1.0 / 60);
  while (p.running) {
    // Busy while something moves: ticks at the display's pace. Calm: asleep until input or
    // the next due thing (forever when nothing is due).
    const double dueIn = p.driver->nextFrameDue();
    const bool busy = dueIn <= 0 || p.pointer.down();
    std::optional<Clock::time_point> due;
    if (busy) {
      due = last + Clock::duration(kBusyPeriod);
    } else if (std::isfinite(dueIn)) {
      due = Clock::now() + std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(dueIn)) + kDueMargin;
    }
    // Wait for input or the next tick. While calm, input is answered at once; while busy it
    // is gathered until the tick, so a frame handles every sample since the last one.
    for (;;) {
      SDL_Event e;
      const long long left =
          due ? std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count() : 1LL << 30;
      bool got;
      if (left > 0) {
        got = (due ? SDL_WaitEventTimeout(&e, static_cast<int>(std::min(left, 1LL << 30))) : SDL_WaitEvent(&e)) == 1;
        ++p.wakeUps;
      } else {
        got = SDL_PollEvent(&e) == 1;
      }
      if (!got) break;
      p.handle(e);
      while (SDL_PollEvent(&e) == 1) p.handle(e);
      if (!p.running || (!busy && (p.driver->pointerPending() || p.driver->redrawDue() || p.woken))) break;
    }
    if (!p.running) break;
    p.woken = false;
    const Clock::time_point now = Clock::now();
    p.tick(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  if (p.options.timing) {
    std::fprintf(stderr, "tracery: %ld frames run, %ld drawn, %ld wake-ups in %.1f s\n",
                 p.world->frameCount(), p.driver->framesDrawn(), p.wakeUps,
                 milliseconds(Clock::now() - p.started) / 1000);
  }
  return 0;
}

}  // namespace tracery
