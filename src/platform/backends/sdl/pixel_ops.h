#pragma once
// Pixel arithmetic shared by the software rasterizers: 32-bit ARGB pixels, straight alpha
// blended exactly as SDL_BLENDMODE_BLEND does.

#include <SDL.h>

#include <cstdint>

namespace tracery::platform::pixel_ops {

// ceil(v) clamped to [lo, hi] (lo >= 0), safe for values far outside, infinite or NaN.
inline int clampedCeil(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  const int i = static_cast<int>(v);
  return i + (i < v ? 1 : 0);
}

// v / 255 rounded to nearest, for v in 0 .. 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// A straight-alpha colour over a pixel: rgb = s*a + d*(1-a), alpha = a + d*(1-a).
inline std::uint32_t blendOver(std::uint32_t d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  const std::uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
  return ((a + div255(da * ia)) << 24) | (div255(r * a + dr * ia) << 16) | (div255(g * a + dg * ia) << 8) |
         div255(b * a + db * ia);
}

// An opaque pixel of this colour.
inline std::uint32_t opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (255u << 24) | (r << 16) | (g << 8) | b;
}

// A 0..255 channel from a float, rounded and clamped.
inline std::uint32_t channel(float v) { return static_cast<std::uint32_t>((v < 0 ? 0.0f : v > 255 ? 255.0f : v) + 0.5f); }

// Writes colour (r, g, b) at alpha a (0..255) over a pixel.
inline void put(std::uint32_t& pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a >= 255) {
    pixel = opaque(r, g, b);
  } else if (a > 0) {
    pixel = blendOver(pixel, r, g, b, a);
  }
}

// Whether the software rasterizers can draw into this surface: 32-bit ARGB8888, or RGB888
// (a window's; the same layout with the alpha byte unused).
inline bool supported(const SDL_Surface* surface) {
  return surface != nullptr && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                surface->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace tracery::platform::pixel_ops
