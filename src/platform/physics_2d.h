#pragma once
// The 2-D contact step: reports the start of trigger contacts between colliders, swept
// along the path a collider moved so that a fast move never skips a collider it crossed.

#include <cstdint>
#include <utility>
#include <vector>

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
  // One contact step (after each fixed update): for every collider that reports contacts,
  // walks its path since the last step and reports each contact that begins, in path order,
  // once until the two separate (a collider left and re-entered within one step is reported
  // again). Disabled or inactive colliders end their contacts.
  void step(World& world);
  // Forgets every contact (scene load).
  void reset() { contacts_.clear(); }
  // Whether `a` and `b` are in contact (as of the last step).
  bool touching(const Collider2D& a, const Collider2D& b) const;
  // Number of contacts in force.
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  static Pair pairOf(const Collider2D& a, const Collider2D& b);
  void sweep(Collider2D& mover, const std::vector<Collider2D*>& colliders);

  // Each pair once, whichever of the two moved; a handful at a time, so a list searched in
  // turn (nothing walks it in an order that shows).
  std::vector<Pair> contacts_;
};

}  // namespace tracery::platform
