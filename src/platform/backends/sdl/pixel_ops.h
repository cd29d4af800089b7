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

// A straight-alpha colour over a pixel: rgb = s*a + d*(1-a), alpha = a + d*(1-a), each
// channel rounded as div255 does. Two channels travel in one 32-bit word (red with blue,
// alpha with green, 16 bits each), so a pixel costs two multiplies by a and two by 1-a;
// no lane overflows, as s*a + d*(1-a) + 128 + its top byte stays below 65536.
inline std::uint32_t blendOver(std::uint32_t d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  // The alpha lane blends 255 over the pixel's alpha: 255*a + da*ia rounds to a + da*ia/255.
  std::uint32_t rb = ((r << 16) | b) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
  std::uint32_t ag = ((255u << 16) | g) * a + ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return ag | rb;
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
