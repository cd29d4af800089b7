#pragma once
// Drawing a frame with no display: the SDL software renderer on a memory surface, drawn by
// the same SdlCanvas as the window, written out as PNG. Needs no SDL video driver at all.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_canvas.h"

namespace tracery::platform {

// One pixel as 8-bit straight RGBA.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

class OffscreenTarget {
 public:
  static constexpr int kDefaultWidth = 960;    // twice the design frame
  static constexpr int kDefaultHeight = 1600;
  static constexpr int kMaxSide = 16384;

  // A target of width x height pixels, its shapes drawn as `shapes` says (by default by
  // exact coverage straight into the surface; ShapePath::Geometry gives the GPU path's
  // triangles, through SDL's software SDL_RenderGeometry). Throws std::invalid_argument for
  // a side outside 1..kMaxSide and std::runtime_error when SDL cannot make the surface or
  // renderer.
  explicit OffscreenTarget(int width = kDefaultWidth, int height = kDefaultHeight,
                           ShapePath shapes = ShapePath::Auto);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // The canvas drawing into this target.
  SdlCanvas& canvas() { return *canvas_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // The pixel at (x, y), y down; transparent black outside the surface.
  Rgba8 pixel(int x, int y) const;
  // The drawn surface (ARGB8888), for reading many pixels at once; drawing is complete
  // once end() has returned.
  const SDL_Surface* surface() const { return surface_; }
  // Writes the surface as an RGB PNG; on failure returns false and says why in `error`.
  bool writePng(const std::string& path, std::string* error = nullptr) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace tracery::platform
