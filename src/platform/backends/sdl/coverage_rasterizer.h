#pragma once
// Discs, rings, thick lines and polygons drawn row by row straight into a 32-bit surface,
// each pixel's alpha from its exact distance to the shape's edge: the same one-pixel ramp
// that FeatherMesh builds into triangles for SDL_RenderGeometry, computed instead of
// interpolated. Faster than rasterizing triangles (a row is visited once, not once per
// triangle, and only the pixels within the ramp are worked out one by one), and the
// circles are true circles.

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/frame_fit.h"
#include "platform/math.h"

namespace tracery::platform {

class CoverageRasterizer {
 public:
  // Draws into `surface` (one pixel_ops::supported), touching only pixels inside `clip`.
  CoverageRasterizer(SDL_Surface* surface, PixelRect clip);

  // A thick line with round caps, coloured c0 at p0 shading to c1 at p1, in surface pixels.
  void line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1) const;
  // A filled disc.
  void disc(Vec2 centre, float radius, SDL_Color color) const;
  // The band between radius - width/2 and radius + width/2.
  void ring(Vec2 centre, float radius, float width, SDL_Color color) const;
  // A filled polygon, points in order (convex or not, either winding; where it crosses
  // itself, what it winds round is inside).
  void polygon(std::span<const Vec2> points, SDL_Color color) const;

 private:
  // The band between rIn and rOut (a disc when rIn is 0), pixels at distance d covered
  // min(rOut - d + 1/2, d - rIn + 1/2), clamped to 0..1.
  void annulus(Vec2 centre, float rIn, float rOut, SDL_Color color) const;
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
  }

  std::uint8_t* pixels_ = nullptr;
  int pitch_ = 0;
  PixelRect clip_;
};

}  // namespace tracery::platform
