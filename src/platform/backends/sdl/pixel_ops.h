#pragma once
// Pixel arithmetic of the software rasterizer: 32-bit ARGB pixels, straight alpha
// blended exactly as SDL_BLENDMODE_BLEND does.

#include <SDL.h>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One straight-alpha colour at one alpha, blended over pixels: rgb = s*a + d*(1-a),
// alpha = a + d*(1-a), each channel rounded as div255 does. Two channels travel in one
// 32-bit word (red with blue, alpha with green, 16 bits each), the colour's share of them
// worked out once; no lane overflows, as s*a + d*(1-a) + 128 + its top byte stays below
// 65536. The alpha lane blends 255 over the pixel's alpha: 255*a + da*ia rounds to
// a + da*ia/255.
struct Over {
  std::uint32_t rb, ag, ia;
  Over(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
      : rb(((r << 16) | b) * a + 0x00800080u), ag(((255u << 16) | g) * a + 0x00800080u), ia(255 - a) {}
  // The colour over pixel d.
  std::uint32_t operator()(std::uint32_t d) const {
    std::uint32_t lo = rb + (d & 0x00ff00ffu) * ia;
    std::uint32_t hi = ag + ((d >> 8) & 0x00ff00ffu) * ia;
    lo = ((lo + ((lo >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    hi = (hi + ((hi >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return hi | lo;
  }
};

// `over` blended over `count` pixels from `pixels` on: four at a time with SSE2, one
// channel per 16-bit lane, by the same arithmetic as Over (the same results).
inline void blendRun(std::uint32_t* pixels, int count, const Over& over) {
  int i = 0;
#if defined(__SSE2__)
  const auto lane = [](std::uint32_t v) { return static_cast<short>(v & 0xffffu); };
  const short sb = lane(over.rb), sr = lane(over.rb >> 16), sg = lane(over.ag), sa = lane(over.ag >> 16);
  const __m128i src = _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb);  // bytes B, G, R, A in memory
  const __m128i ia = _mm_set1_epi16(static_cast<short>(over.ia));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), src);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), src);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) pixels[i] = over(pixels[i]);
}

// A straight-alpha colour over a pixel, as Over does.
inline std::uint32_t blendOver(std::uint32_t d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return Over(r, g, b, a)(d);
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

// Whether the software rasterizer can draw into this surface: 32-bit ARGB8888, or RGB888
// (a window's; the same layout with the alpha byte unused).
inline bool supported(const SDL_Surface* surface) {
  return surface != nullptr && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                surface->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace tracery::platform::pixel_ops
