#pragma once
// Draws a FeatherMesh straight into a 32-bit ARGB surface: polygons on the software path,
// and every shape when the canvas is asked to draw what a GPU renderer would. SDL's own
// software triangles visit every pixel of a triangle's bounding box, blend through a
// temporary surface per triangle and snap vertices to whole pixels; this walks only the
// covered span of each row, samples at pixel centres as GPUs do, gives a pixel on an edge
// shared by two triangles to one of them, and blends straight alpha as SDL_BLENDMODE_BLEND.

#include <SDL.h>

#include <cstddef>

#include "platform/backends/sdl/feather_mesh.h"
#include "platform/frame_fit.h"

namespace tracery::platform {

class MeshRasterizer {
 public:
  // Draws every triangle of `mesh` in order into `surface`, touching only pixels inside
  // `clip`. Returns false, drawing nothing, for a surface it does not support.
  bool draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip) const;
  // draw() of only the triangles in indices [firstIndex, firstIndex + indexCount).
  bool draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip, std::size_t firstIndex,
            std::size_t indexCount) const;
  // Whether draw() can draw into this surface: 32-bit ARGB8888 or RGB888 (a window's).
  static bool supports(const SDL_Surface* surface);
};

}  // namespace tracery::platform
