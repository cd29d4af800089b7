/*
 * Turns SDL mouse and touch events into Down, Move and Up samples appended to the caller's vector.
 * source_ records who holds the pointer: a press claims it only while it is None, and motion and
 * release count only from the holder. handle() and cancel() both report through emit(), which
 * keeps the position that cancel() later releases at.
 */
#include "platform/backends/sdl/sdl_pointer_source.h"

#include <cmath>

namespace tracery::platform {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void SdlPointerSource::emit(PointerSample::Phase phase, Vec2 window, std::vector<WindowPointerSample>& out) {
  last_ = window;
  out.push_back({phase, window});
}

void SdlPointerSource::handle(const SDL_Event& event, Vec2 windowSize, std::vector<WindowPointerSample>& out) {
  using Phase = PointerSample::Phase;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (source_ != Source::None) return;
      source_ = Source::Mouse;
      emit(Phase::Down, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, out);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
      emit(Phase::Move, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, out);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // A left release whose press was ignored, or was already ended by cancel(), makes no sample.
      if (source_ != Source::Mouse) return;
      source_ = Source::None;
      emit(Phase::Up, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, out);
      return;
    // In a window 400 units wide, a finger at x 0.25 lands at 100.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Vec2 at{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
      if (!finite(at)) return;
      if (event.type == SDL_FINGERDOWN) {
        if (source_ != Source::None) return;
        source_ = Source::Finger;
        finger_ = event.tfinger.fingerId;
        touch_ = event.tfinger.touchId;
        emit(Phase::Down, at, out);
        return;
      }
      // Both ids must match, since a finger id alone does not tell touch devices apart.
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_ || event.tfinger.touchId != touch_) return;
      if (event.type == SDL_FINGERUP) source_ = Source::None;
      emit(event.type == SDL_FINGERUP ? Phase::Up : Phase::Move, at, out);
      return;
    }
    default: return;
  }
}

// Clearing source_ makes a second call do nothing and lets the late real release be ignored, so a
// press is not released twice.
void SdlPointerSource::cancel(std::vector<WindowPointerSample>& out) {
  if (source_ == Source::None) return;
  source_ = Source::None;
  emit(PointerSample::Phase::Up, last_, out);
}

}  // namespace tracery::platform
