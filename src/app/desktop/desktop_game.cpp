#include "app/desktop/desktop_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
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
#include "platform/draw_list.h"
#include "platform/frame_fit.h"
#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "platform/world.h"
#include "scenes/ad_overlay_view.h"
#include "scenes/ad_press_router.h"
#include "scenes/game_frame.h"
#include "scenes/scenes.h"
#include "scenes/sound_clips.h"

namespace tracery {

namespace {

using namespace std::chrono_literals;
using platform::Vec2;
namespace ads = platform::ads;

// Ticks while something moves: the display's pace.
constexpr auto kBusyPeriod = std::chrono::microseconds(16'667);
// Ticks while the picture stands still: enough for the clock's seconds and arriving adverts.
constexpr auto kCalmPeriod = 50ms;
// Frames in a row with an unchanged picture before the game calms down.
constexpr int kCalmAfter = 4;
// The longest step of game time one frame takes (after a stall the game resumes, not leaps).
constexpr double kMaxStep = 0.1;

double milliseconds(DesktopGame::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string defaultPrefsPath() {
  char* folder = SDL_GetPrefPath("tracery", "Tracery");
  if (folder == nullptr) return {};
  std::string path = std::string(folder) + "prefs.db";
  SDL_free(folder);
  return path;
}

}  // namespace

struct DesktopGame::Parts {
  DesktopOptions options;
  Clock::time_point started;
  std::unique_ptr<platform::PreferenceStore> prefs;
  platform::AudioMixer mixer{kSoundSampleRate};
  platform::DesktopUrlOpener links;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlAudioOutput> audio;
  std::shared_ptr<ads::HouseNetwork> house;
  platform::SdlPointerSource pointer;
  AdPressRouter router;
  std::vector<platform::WindowPointerSample> samples;
  platform::DrawList frame, shown;
  std::string phases;  // --timing: how long each part of the start took
  Clock::time_point phaseStart;
  bool running = true;
  bool redraw = true;
  long framesRun = 0, framesDrawn = 0;

  // --timing: notes the time since the last phase ended.
  void phase(const char* name) {
    const Clock::time_point now = Clock::now();
    phases += std::string(phases.empty() ? "" : ", ") + name + " " + std::to_string(static_cast<int>(milliseconds(now - phaseStart) + 0.5)) + " ms";
    phaseStart = now;
  }
  void handle(const SDL_Event& e);
  void routeInput(const std::optional<ads::HouseOverlay>& overlay, const ads::HouseBanner& banner);
  void tick(double step);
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

  std::string path = options.prefsPath.empty() ? defaultPrefsPath() : options.prefsPath;
  if (path.empty()) {
    std::fprintf(stderr, "tracery: no folder for saved progress (%s); progress lasts this session only\n",
                 SDL_GetError());
    p.prefs = std::make_unique<platform::MemoryPreferenceStore>();
  } else {
    p.prefs = platform::SqlitePreferenceStore::open(path);
  }
  p.phase("store");

  platform::SdlWindow::Options window;
  window.renderer = options.gpu ? platform::SdlWindow::Options::Renderer::Gpu
                                : platform::SdlWindow::Options::Renderer::Software;
  p.window = std::make_unique<platform::SdlWindow>(window);
  p.phase("window");
  p.audio = std::make_unique<platform::SdlAudioOutput>(p.mixer);
  if (!p.audio->playing()) std::fprintf(stderr, "tracery: %s; playing without sound\n", p.audio->problem().c_str());
  p.phase("sound");

  registerScenes();
  p.world = std::make_unique<platform::World>(*p.prefs);
  p.world->setAudio(&p.mixer);
  p.world->setUrlOpener(&p.links);
  p.world->setScreenSize(p.window->size());
  if (options.verbose) {
    p.world->onSceneLoaded = [](const std::string& name) { std::fprintf(stderr, "scene: %s\n", name.c_str()); };
  }
  // Installed before the first scene: the main menu's ads manager sets itself up on it.
  p.house = AdNetworkSetup::installHouse(options.ads, ads::HouseNetwork::Mode::Threaded);
  p.world->loadScene("MainMenu");
  p.phase("world");
}

DesktopGame::~DesktopGame() {
  Parts& p = *parts_;
  // The network's thread stops while the world it hands events to still exists.
  ads::MobileAds::setNetwork(nullptr);
  p.house.reset();
  p.audio.reset();
  p.world.reset();
  p.window.reset();
  platform::Log::get().setSink(nullptr);
}

void DesktopGame::Parts::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: running = false; return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: running = false; return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          world->setScreenSize(window->size());
          redraw = true;
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST: pointer.cancel(window->size(), samples); return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: redraw = true; return;
        default: return;
      }
    default: pointer.handle(e, window->size(), samples); return;
  }
}

void DesktopGame::Parts::routeInput(const std::optional<ads::HouseOverlay>& overlay, const ads::HouseBanner& banner) {
  if (samples.empty()) return;
  const Vec2 size = window->size();
  const platform::FrameFit fit = platform::fitFrame(static_cast<int>(size.x), static_cast<int>(size.y));
  for (const platform::WindowPointerSample& s : samples) {
    const Vec2 at = AdOverlayView::frameFraction(platform::surfaceToWorld(fit, s.window));
    const bool takes = s.sample.phase == platform::PointerSample::Phase::Down &&
                       AdOverlayView::takesPress(overlay, banner, at);
    if (router.route(s.sample.phase, takes) == AdPressRouter::Target::Game) {
      world->input().push(s.sample);
    } else if (s.sample.phase == platform::PointerSample::Phase::Up) {
      house->tap(at.x, at.y);
    }
  }
  samples.clear();
}

void DesktopGame::Parts::tick(double step) {
  routeInput(house->overlay(), house->banner());
  world->frame(static_cast<float>(step));
  if (framesRun == 0) phase("first frame run");
  ++framesRun;
  audio->pump(step);
  platform::Log::get().clear();  // lines went to the sink already, if any; nothing piles up

  GameFrame::record(*world, house.get(), frame);
  if (redraw || !(frame == shown)) {
    // The window opens hidden and is shown with its first frame (drawn again should the
    // window system expose it later).
    if (framesDrawn == 0) window->show();
    frame.replay(window->canvas());
    std::swap(frame, shown);
    if (framesDrawn++ == 0) {
      if (options.timing) {
        const Vec2 px = window->pixelSize(), size = window->size();
        phase("drawn");
        std::fprintf(stderr, "tracery: first frame shown after %.1f ms (renderer %s%s, window %gx%g, %gx%g pixels; %s)\n",
                     milliseconds(Clock::now() - started), window->rendererName().c_str(),
                     window->vsync() ? ", vsync" : "", size.x, size.y, px.x, px.y, phases.c_str());
      }
    }
    redraw = false;
  }
}

int DesktopGame::run() {
  Parts& p = *parts_;
  int calm = 0;
  Clock::time_point last = Clock::now();
  p.tick(1.0 / 60);
  while (p.running) {
    const long drawnBefore = p.framesDrawn;
    const bool busy = calm < kCalmAfter || p.pointer.down() || p.redraw;
    const Clock::time_point due = last + (busy ? Clock::duration(kBusyPeriod) : Clock::duration(kCalmPeriod));
    // Wait for input or the next tick. While calm, input is answered at once; while busy it
    // is gathered until the tick, so a frame handles every sample since the last one.
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
      SDL_Event e;
      const bool got = left > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(left)) == 1 : SDL_PollEvent(&e) == 1;
      if (!got) break;
      p.handle(e);
      while (SDL_PollEvent(&e) == 1) p.handle(e);
      if (!p.running || (!busy && (!p.samples.empty() || p.redraw))) break;
    }
    if (!p.running) break;
    const Clock::time_point now = Clock::now();
    const double step = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxStep);
    last = now;
    p.tick(step);
    calm = p.framesDrawn != drawnBefore ? 0 : calm + 1;
  }
  if (p.options.timing) {
    std::fprintf(stderr, "tracery: %ld frames run, %ld drawn in %.1f s\n", p.framesRun, p.framesDrawn,
                 milliseconds(Clock::now() - p.started) / 1000);
  }
  return 0;
}

}  // namespace tracery
