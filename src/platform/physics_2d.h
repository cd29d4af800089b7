#pragma once
// The 2-D contact step: reports the start of trigger contacts between colliders, swept
// along the path a collider moved so that a fast move never skips a collider it crossed.

#include <set>
#include <utility>

#include "platform/handle.h"
#include "platform/math.h"

namespace tracery::platform {

class World;
class Collider2D;

class Physics2D {
 public:
  // Records where every collider stands after a drag event; `swept` says the move is
  // part of a drag and is tested along its path (false: a jump, tested where it lands).
  void recordMotion(World& world, bool swept);
  // One contact step (after each fixed update): reports contacts that began.
  void step(World& world);
  // Forgets every contact (scene load).
  void reset() { contacts_.clear(); }

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> contacts_;
};

}  // namespace tracery::platform
