#pragma once
// Where the pointer is on the board.

#include "platform/math.h"

namespace tracery::platform {
class World;
}

namespace tracery {

// The pointer world position: the main camera's conversion of the pointer's screen position
// at depth 0 (the origin when the scene has no camera).
platform::Vec3 pointerWorldPosition(platform::World& world);

}  // namespace tracery
