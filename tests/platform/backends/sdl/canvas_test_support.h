#pragma once
// Small helpers for reading the offscreen canvas's pixels in tests.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/backends/sdl/offscreen.h"

namespace tracery::platform {

inline std::ostream& operator<<(std::ostream& os, Rgba8 c) {
  return os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}

inline Rgba8 rgba(Color c) {
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// `from` shaded a fraction t of the way to `to`, per channel.
inline Rgba8 mix(Rgba8 from, Rgba8 to, float t) {
  auto ch = [t](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
  return {ch(from.r, to.r), ch(from.g, to.g), ch(from.b, to.b), ch(from.a, to.a)};
}

// Largest difference over the colour channels.
inline int distance(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixel under a world point.
inline Rgba8 pixelAt(OffscreenTarget& target, Vec2 world) {
  const Vec2 s = worldToSurface(target.canvas().fit(), world);
  return target.pixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
}

}  // namespace tracery::platform
