/*
 * Tilts the object by a sine whose swing shrinks evenly to nothing, timed from the last play().
 */
#include "progress/wiggle.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/world.h"

namespace tracery {

void Wiggle::describe(platform::TypeBuilder<Wiggle>& t) {
  t.field("startedAt", [](const Wiggle& w) { return static_cast<float>(w.startedAt); }, platform::Access::Private)
      .op("play", &Wiggle::play);
}

void Wiggle::play() { startedAt = world().time(); }

void Wiggle::update() {
  if (startedAt < 0) return;
  const double t = (world().time() - startedAt) / kSeconds;
  float angle = 0;
  if (t >= 1) {
    startedAt = -1;
  } else {
    // At t = 0.5 the swing is down to 8 degrees and the sine has run 0.9 turns.
    angle = static_cast<float>(kDegrees * (1 - t)) * platform::sineOfTurns(kSwings * kSeconds * t);
  }
  // Also runs on the final pass, with angle 0, so no tilt remains.
  transform().setEulerAngles({0, 0, angle});
}

}  // namespace tracery
