/*
 * Counts an active object as showing unless its x or y scale is zero.
 */
#include "platform/modal.h"

#include "platform/game_object.h"

namespace tracery::platform {

bool Modal::showing() const {
  if (!gameObject().activeInHierarchy()) return false;
  const Vec3 s = transform().lossyScale();
  return s.x != 0 && s.y != 0;
}

}  // namespace tracery::platform
