#pragma once
// A deterministic world for tests and scripted runs: memory (or given) store, recorded
// sound, links and vibration, a fixed date (kToday until set), share codes in memory, 1/60 s
// frames, and pointer helpers in design units.

#include <memory>

#include "platform/backends/headless/headless_audio_device.h"
#include "platform/backends/headless/headless_url_opener.h"
#include "platform/calendar.h"
#include "platform/figure_links.h"
#include "platform/backends/headless/headless_vibrator.h"
#include "platform/memory_preference_store.h"
#include "platform/world.h"

namespace tracery::platform {

class HeadlessWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The date a headless world starts on: a Wednesday.
  static constexpr LocalDate kToday{2025, 12, 24};

  // A world on a fresh memory store.
  HeadlessWorld();
  // A world on `store` (not owned).
  explicit HeadlessWorld(PreferenceStore& store);

  World& world() { return *world_; }
  PreferenceStore& prefs() { return world_->prefs(); }
  HeadlessAudioDevice& audio() { return audio_; }
  HeadlessUrlOpener& urls() { return urls_; }
  FixedCalendar& calendar() { return calendar_; }
  QueuedFigureLinks& figureLinks() { return figureLinks_; }
  HeadlessVibrator& vibrator() { return vibrator_; }

  // Runs `n` frames of 1/60 s.
  void frames(int n = 1);
  // Runs frames covering `seconds` of game time.
  void wait(double seconds);
  // Loads a scene and runs frames until it is loaded and its components started.
  void loadScene(const std::string& name);

  // Screen pixel of design point (x from the left, y down from the top).
  static Vec2 designToScreen(float x, float y);
  // Screen pixel where world point `p` is seen through the main camera.
  Vec2 worldToScreen(Vec3 p) const;
  // Pointer samples at screen positions (queued; handled at the next frame).
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);

 private:
  MemoryPreferenceStore ownStore_;
  HeadlessAudioDevice audio_;
  HeadlessUrlOpener urls_;
  FixedCalendar calendar_{kToday};
  QueuedFigureLinks figureLinks_;
  HeadlessVibrator vibrator_;
  std::unique_ptr<World> world_;
};

}  // namespace tracery::platform
