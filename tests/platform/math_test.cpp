#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tracery::platform {
namespace {

std::uint32_t bitsOf(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
float floatOf(std::uint32_t bits) {
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
// How many floats apart a and b are (both finite, same sign or zero).
std::int64_t ulpsApart(float a, float b) {
  const auto key = [](float x) {
    const std::int64_t bits = bitsOf(x) & 0x7fffffff;
    return std::signbit(x) ? -bits : bits;
  };
  return std::abs(key(a) - key(b));
}

// The browser's C library's sinf and cosf, bit for bit, at one angle of every branch of the
// reduction: within pi/4, each multiple of pi/2 up to 9 pi/4 on both sides, and beyond.
TEST(MathTest, SineAndCosineGiveTheBrowserLibrarysBits) {
  struct Case {
    float x;
    std::uint32_t sine, cosine;
  };
  const Case cases[] = {
      {0.5f, 0x3ef57744u, 0x3f60a940u},      {-1.2f, 0xbf6e9a1du, 0x3eb986f3u},
      {2.0f, 0x3f68c7b7u, 0xbed51133u},      {-3.5f, 0x3eb399dcu, 0xbf6fbba0u},
      {4.7f, 0xbf7ffaf8u, 0xbc4afa9fu},      {-6.5f, 0xbe5c486au, 0x3f7a01a6u},
      {7.5f, 0x3f7020c4u, 0x3eb17a2fu},      {-100.0f, 0x3f01a12eu, 0x3f5cc0eeu},
      {12345.678f, 0xbf344b08u, 0x3f35be20u}, {3.0e8f, 0xbee10cf7u, 0x3f65f18fu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bitsOf(sine(c.x)), c.sine) << c.x;
    EXPECT_EQ(bitsOf(cosine(c.x)), c.cosine) << c.x;
  }
}

// Across the whole range the game can turn through, both stay within a unit in the last place
// of the double-precision result.
TEST(MathTest, SineAndCosineAreWithinAnUlpEverywhere) {
  for (std::uint32_t bits = 0; bits < 0x4dc90fdbu; bits += 9973) {
    for (const float x : {floatOf(bits), -floatOf(bits)}) {
      ASSERT_LE(ulpsApart(sine(x), static_cast<float>(std::sin(static_cast<double>(x)))), 1) << x;
      ASSERT_LE(ulpsApart(cosine(x), static_cast<float>(std::cos(static_cast<double>(x)))), 1) << x;
    }
  }
}

TEST(MathTest, SineAndCosineOfZeroTinyAndNonFinite) {
  EXPECT_EQ(bitsOf(sine(-0.0f)), bitsOf(-0.0f));
  EXPECT_EQ(sine(1e-30f), 1e-30f);
  EXPECT_EQ(cosine(-0.0f), 1.0f);
  for (const float x : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(sine(x))) << x;
    EXPECT_TRUE(std::isnan(cosine(x))) << x;
  }
}

}  // namespace
}  // namespace tracery::platform
