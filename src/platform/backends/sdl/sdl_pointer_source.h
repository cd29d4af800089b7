#pragma once
// The desktop's pointer: SDL mouse and touch events as the engine's pointer samples. One
// pointer at a time: the left mouse button, or the first finger down (further fingers are
// ignored until it lifts). The mouse events SDL makes up from touches are dropped, so a touch
// is seen once. Every motion sample of a held pointer is passed on. Samples are in window
// units, y down, as SDL gives them; the frame driver converts them for the world.

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/pointer_input.h"

namespace tracery::platform {

class SdlPointerSource {
 public:
  // Translates one event for a window of `windowSize` units (finger positions are fractions
  // of it), appending the samples it makes.
  void handle(const SDL_Event& event, Vec2 windowSize, std::vector<WindowPointerSample>& out);
  // Ends a held pointer where it last was (the window lost focus, so its release may never
  // come), appending the release.
  void cancel(std::vector<WindowPointerSample>& out);
  // Whether a pointer is held.
  bool down() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  void emit(PointerSample::Phase phase, Vec2 window, std::vector<WindowPointerSample>& out);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  SDL_TouchID touch_ = 0;
  Vec2 last_{};
};

}  // namespace tracery::platform
