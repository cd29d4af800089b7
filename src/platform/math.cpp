#include "platform/math.h"

#include <cstdint>
#include <cstring>

namespace tracery::platform {

namespace {

// The classic single-precision kernels (FreeBSD's, as the browser's C library has them):
// sin and cos on [-pi/4, pi/4], evaluated in double.
float sinKernel(double x) {
  constexpr double S1 = -0x15555554cbac77.0p-55, S2 = 0x111110896efbb2.0p-59, S3 = -0x1a00f9e2cae774.0p-65,
                   S4 = 0x16cd878c3b46a7.0p-71;
  const double z = x * x, w = z * z, r = S3 + z * S4, s = z * x;
  return static_cast<float>((x + s * (S1 + z * S2)) + s * w * r);
}
float cosKernel(double x) {
  constexpr double C0 = -0x1ffffffd0c5e81.0p-54, C1 = 0x155553e1053a42.0p-57, C2 = -0x16c087e80f1e27.0p-62,
                   C3 = 0x199342e0ee5069.0p-68;
  const double z = x * x, w = z * z, r = C2 + z * C3;
  return static_cast<float>(((1.0 + z * C0) + w * C1) + (w * z) * r);
}

// sin(n pi/2 + y).
float quarterSine(int n, double y) {
  switch (n & 3) {
    case 0: return sinKernel(y);
    case 1: return cosKernel(y);
    case 2: return sinKernel(-y);
    default: return -cosKernel(y);
  }
}

std::uint32_t magnitudeBits(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits & 0x7fffffff;
}

// Splits a finite x into n quarter turns and the rest y (|y| about pi/4 at most) as the C
// library does before its kernels: up to 9 pi/4 by whole multiples of pi/2 in double, beyond
// that by the nearest n and pi/2 in two parts. That reduction is exact enough up to 2^28 pi/2;
// the game's angles never come near (a float there has no fraction left to turn by).
int quarterTurns(float x, double& y) {
  const std::uint32_t ix = magnitudeBits(x);
  if (ix <= 0x3f490fda) {  // |x| <= pi/4
    y = x;
    return 0;
  }
  if (ix <= 0x40e231d5) {  // |x| <= 9 pi/4: the nearest multiple, by the library's bounds
    constexpr double kMultiples[] = {1 * 1.57079632679489661923, 2 * 1.57079632679489661923,
                                     3 * 1.57079632679489661923, 4 * 1.57079632679489661923};
    const int k = ix <= 0x4016cbe3 ? 1 : ix <= 0x407b53d1 ? 2 : ix <= 0x40afeddf ? 3 : 4;
    const bool negative = x < 0;
    y = negative ? x + kMultiples[k - 1] : x - kMultiples[k - 1];
    return negative ? -k : k;
  }
  constexpr double kToInt = 1.5 / 0x1p-52, kInvPio2 = 6.36619772367581382433e-01,
                   kPio2High = 1.57079631090164184570e+00, kPio2Low = 1.58932547735281966916e-08,
                   kPio4 = 0x1.921fb6p-1;
  double fn = static_cast<double>(x) * kInvPio2 + kToInt - kToInt;  // rint without a libm call
  y = x - fn * kPio2High - fn * kPio2Low;
  // Only a rounding mode other than to-nearest lands outside [-pi/4, pi/4].
  if (y < -kPio4) {
    fn -= 1;
    y = x - fn * kPio2High - fn * kPio2Low;
  } else if (y > kPio4) {
    fn += 1;
    y = x - fn * kPio2High - fn * kPio2Low;
  }
  return static_cast<int>(fn);
}

}  // namespace

float sine(float x) {
  const std::uint32_t ix = magnitudeBits(x);
  if (ix < 0x39800000) return x;  // |x| < 2^-12: sin x is x to the last bit
  if (ix >= 0x7f800000) return x - x;  // NaN for infinities and NaNs
  double y;
  const int n = quarterTurns(x, y);
  return quarterSine(n, y);
}

float cosine(float x) {
  const std::uint32_t ix = magnitudeBits(x);
  if (ix < 0x39800000) return 1.0f;
  if (ix >= 0x7f800000) return x - x;
  double y;
  const int n = quarterTurns(x, y);
  return quarterSine(n + 1, y);
}

}  // namespace tracery::platform
