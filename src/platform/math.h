#pragma once
// Small value types of the engine: vectors and colours in single precision.

#include <cmath>

namespace tracery::platform {

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

// RGBA, each component 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

// Linear interpolation of two vectors.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// sin(2 pi turns), for animations: the whole turns are dropped in double and the rest is
// taken in single precision, which is all a pulse or a swing needs (and the browser build then
// carries only the float sine).
inline float sineOfTurns(double turns) {
  return std::sin(static_cast<float>(turns - std::floor(turns)) * 6.2831853f);
}

}  // namespace tracery::platform
