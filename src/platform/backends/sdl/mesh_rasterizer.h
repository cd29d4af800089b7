#pragma once
// Draws a FeatherMesh straight into a 32-bit ARGB surface: the software path of the canvas.
// SDL's own software triangles visit every pixel of a triangle's bounding box and blend
// through a temporary surface per triangle, which makes thin feather triangles very slow;
// this walks only the covered span of each row. It samples at pixel centres and blends
// straight alpha exactly as SDL_BLENDMODE_BLEND does, so both paths draw the same picture.

#include <SDL.h>

#include "platform/backends/sdl/feather_mesh.h"
#include "platform/frame_fit.h"

namespace tracery::platform {

class MeshRasterizer {
 public:
  // Draws every triangle of `mesh` in order into `surface`, touching only pixels inside
  // `clip`. Returns false, drawing nothing, for a surface it does not support.
  bool draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip) const;
  // Whether draw() can draw into this surface: 32-bit ARGB8888 or RGB888 (a window's).
  static bool supports(const SDL_Surface* surface);
};

}  // namespace tracery::platform
