#include "board/drag.h"

#include "board/pointer_world.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery {

void Drag::reflect(platform::FieldVisitor& v) {
  v("screenPoint", screenPoint, platform::Access::Private);
  v("offset", offset, platform::Access::Private);
}

void Drag::onPointerDown() { offset = transform().position() - pointerWorldPosition(world()); }

void Drag::onPointerDrag() { transform().setPosition(pointerWorldPosition(world()) + offset); }

}  // namespace tracery
