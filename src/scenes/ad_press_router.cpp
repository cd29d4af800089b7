#include "scenes/ad_press_router.h"

namespace tracery {

AdPressRouter::Target AdPressRouter::route(platform::PointerSample::Phase phase, bool advertTakes) {
  using Phase = platform::PointerSample::Phase;
  switch (phase) {
    case Phase::Down:
      // A second press without a release (a lost button-up) starts afresh.
      owner_ = advertTakes ? Target::Advert : Target::Game;
      return *owner_;
    case Phase::Move: return owner_.value_or(Target::Game);
    case Phase::Up: {
      const Target t = owner_.value_or(Target::Game);
      owner_.reset();
      return t;
    }
  }
  return Target::Game;
}

}  // namespace tracery
