// sinf and cosf of the browser build, in place of the C library's.
//
// The C library (emscripten's musl) reduces an argument of any size exactly, through a table of
// 2/pi of 2.7 KB and the code that walks it, all in the download; the game's angles are a few
// turns at most. These are musl's functions (MIT licence) with the same polynomials and the same
// reductions, so they give the same results, bit for bit, for every |x| below 2^28 * pi/2
// (about 4.2e8). Larger arguments, which nothing here makes, are first brought down by fmod with
// the double nearest 2 pi, which is inexact there (the result stays a sine, within [-1, 1]).
//
// Part of the browser game's executable, compiled without LTO (src/app/CMakeLists.txt): calls to
// sinf and cosf may be made by the code generator after LTO has run, so the definitions must be
// ordinary symbols of an object the linker always takes, ahead of the library's.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// sin(x) for |x| <= pi/4, x in double (musl's __sindf).
float sineNear0(double x) {
  constexpr double S1 = -0x15555554cbac77.0p-55, S2 = 0x111110896efbb2.0p-59, S3 = -0x1a00f9e2cae774.0p-65,
                   S4 = 0x16cd878c3b46a7.0p-71;
  const double z = x * x, w = z * z, r = S3 + z * S4, s = z * x;
  return static_cast<float>((x + s * (S1 + z * S2)) + s * w * r);
}

// cos(x) for |x| <= pi/4, x in double (musl's __cosdf).
float cosineNear0(double x) {
  constexpr double C0 = -0x1ffffffd0c5e81.0p-54, C1 = 0x155553e1053a42.0p-57, C2 = -0x16c087e80f1e27.0p-62,
                   C3 = 0x199342e0ee5069.0p-68;
  const double z = x * x, w = z * z, r = C2 + z * C3;
  return static_cast<float>(((1.0 + z * C0) + w * C1) + (w * z) * r);
}

std::uint32_t bitsOf(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// x = n * pi/2 + *y with |*y| <= pi/4; returns n (musl's __rem_pio2f, medium sizes).
int quadrantOf(float x, double* y) {
  constexpr double toint = 0x1.8p52, pio4 = 0x1.921fb6p-1,
                   invpio2 = 6.36619772367581382433e-01, pio2_1 = 1.57079631090164184570e+00,
                   pio2_1t = 1.58932547735281966916e-08;
  double from = x;
  if ((bitsOf(x) & 0x7fffffffu) >= 0x4dc90fdbu) from = std::fmod(from, 6.283185307179586);
  double fn = from * invpio2 + toint - toint;
  int n = static_cast<int>(fn);
  *y = from - fn * pio2_1 - fn * pio2_1t;
  if (*y < -pio4) {
    n--;
    fn--;
    *y = from - fn * pio2_1 - fn * pio2_1t;
  } else if (*y > pio4) {
    n++;
    fn++;
    *y = from - fn * pio2_1 - fn * pio2_1t;
  }
  return n;
}

constexpr double k1pio2 = 1 * 1.5707963267948966, k2pio2 = 2 * 1.5707963267948966,
                 k3pio2 = 3 * 1.5707963267948966, k4pio2 = 4 * 1.5707963267948966;

}  // namespace

extern "C" float sinf(float x) {
  const std::uint32_t word = bitsOf(x);
  const bool negative = (word >> 31) != 0;
  const std::uint32_t ix = word & 0x7fffffffu;
  if (ix <= 0x3f490fdau) {  // |x| ~<= pi/4
    if (ix < 0x39800000u) return x;  // |x| < 2^-12
    return sineNear0(x);
  }
  if (ix <= 0x407b53d1u) {  // |x| ~<= 5 pi/4
    if (ix <= 0x4016cbe3u) return negative ? -cosineNear0(x + k1pio2) : cosineNear0(x - k1pio2);
    return sineNear0(negative ? -(x + k2pio2) : -(x - k2pio2));
  }
  if (ix <= 0x40e231d5u) {  // |x| ~<= 9 pi/4
    if (ix <= 0x40afeddfu) return negative ? cosineNear0(x + k3pio2) : -cosineNear0(x - k3pio2);
    return sineNear0(negative ? x + k4pio2 : x - k4pio2);
  }
  if (ix >= 0x7f800000u) return x - x;  // infinity or NaN
  double y;
  switch (quadrantOf(x, &y) & 3) {
    case 0: return sineNear0(y);
    case 1: return cosineNear0(y);
    case 2: return sineNear0(-y);
    default: return -cosineNear0(y);
  }
}

extern "C" float cosf(float x) {
  const std::uint32_t word = bitsOf(x);
  const bool negative = (word >> 31) != 0;
  const std::uint32_t ix = word & 0x7fffffffu;
  if (ix <= 0x3f490fdau) {  // |x| ~<= pi/4
    if (ix < 0x39800000u) return 1.0f;  // |x| < 2^-12
    return cosineNear0(x);
  }
  if (ix <= 0x407b53d1u) {  // |x| ~<= 5 pi/4
    if (ix > 0x4016cbe3u) return -cosineNear0(negative ? x + k2pio2 : x - k2pio2);
    return negative ? sineNear0(x + k1pio2) : sineNear0(k1pio2 - x);
  }
  if (ix <= 0x40e231d5u) {  // |x| ~<= 9 pi/4
    if (ix > 0x40afeddfu) return cosineNear0(negative ? x + k4pio2 : x - k4pio2);
    return negative ? sineNear0(-x - k3pio2) : sineNear0(x - k3pio2);
  }
  if (ix >= 0x7f800000u) return x - x;  // infinity or NaN
  double y;
  switch (quadrantOf(x, &y) & 3) {
    case 0: return cosineNear0(y);
    case 1: return sineNear0(-y);
    case 2: return -cosineNear0(y);
    default: return sineNear0(y);
  }
}
