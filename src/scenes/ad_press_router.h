#pragma once
// Who gets the pointer while the house network's adverts are on screen. A press that starts
// on an advert belongs to the advert until it lifts (its release is the tap); any other press
// belongs to the game until it lifts, even if an advert appears meanwhile, so neither side
// ever sees half a press. Plain logic shared by the backends.

#include <optional>

#include "platform/pointer_input.h"

namespace tracery {

class AdPressRouter {
 public:
  enum class Target { Game, Advert };

  // The receiver of a sample of `phase`; `advertTakes` (read at a press only) says whether
  // the adverts would take a press where this one lands.
  Target route(platform::PointerSample::Phase phase, bool advertTakes);
  // The owner of the press in progress, if one is.
  std::optional<Target> owner() const { return owner_; }

 private:
  std::optional<Target> owner_;
};

}  // namespace tracery
