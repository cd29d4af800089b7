/*
 * Moves an object with the pointer: the press stores the object's position minus the pointer's
 * world position, and each drag event adds that difference back, so the object does not jump.
 */
#include "board/drag.h"

#include "board/pointer_world.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery {

void Drag::describe(platform::TypeBuilder<Drag>& t) {
  t.field("screenPoint", &Drag::screenPoint, platform::Access::Private)
      .field("offset", &Drag::offset, platform::Access::Private);
}

void Drag::onPointerDown() { offset = transform().position() - pointerWorldPosition(world()); }

void Drag::onPointerDrag() { transform().setPosition(pointerWorldPosition(world()) + offset); }

}  // namespace tracery
