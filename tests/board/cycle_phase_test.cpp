// The animation cycle's phase: the exact remainder std::fmod gives, for any finite time.

#include "board/cycle_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace tracery {
namespace {

// Comparing bit patterns tells 0.0 from -0.0, which == on doubles treats as equal.
std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

TEST(CyclePhase, IsFmodBitForBit) {
  struct Case {
    double t, cycle;
  };
  // The remainder takes the sign of the time, so -0.0 must come back as -0.0, and -7.1 over 2.8
  // gives about -1.5.
  const Case cases[] = {
      {0.0, 2.8},        {-0.0, 2.8},        {2.8, 2.8},          {2.7999999999999998, 2.8},
      {5.6, 2.8},        {8.4, 2.8},         {123456.789, 2.8},   {1e15 + 0.3, 2.8},
      {-7.1, 2.8},       {0.1, 0.3},         {1.0, 0.1},          {3.0, 1.0},
      {1e300, 3e-300},   {std::numeric_limits<double>::max(), 1.5},
      {std::numeric_limits<double>::denorm_min(), 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bitsOf(cyclePhase(c.t, c.cycle)), bitsOf(std::fmod(c.t, c.cycle))) << c.t << " / " << c.cycle;
  }
  // Times from a millisecond to a month, and the cycles the animations use and others.
  std::mt19937_64 random(7);
  // Drawing the exponent gives each power of ten an equal share; times drawn directly would nearly
  // all be large.
  std::uniform_real_distribution<double> exponent(-3.0, 6.4);
  const double cycles[] = {2.8, 2.6, 1.1, 0.9, 1.0 / 3.0, 1e-4, 977.25};
  for (int i = 0; i < 100000; ++i) {
    const double t = std::pow(10.0, exponent(random));
    // The 7 must match the length of cycles, or the index runs past its end or skips entries.
    const double cycle = cycles[i % 7];
    ASSERT_EQ(bitsOf(cyclePhase(t, cycle)), bitsOf(std::fmod(t, cycle))) << t << " / " << cycle;
  }
}

TEST(CyclePhase, GivesNonFiniteTimesBack) {
  // NaN equals nothing, itself included, so it needs isnan; std::fmod turns an infinite time into
  // NaN, so these cases cannot join the comparison above.
  EXPECT_TRUE(std::isnan(cyclePhase(std::nan(""), 2.8)));
  EXPECT_EQ(cyclePhase(std::numeric_limits<double>::infinity(), 2.8), std::numeric_limits<double>::infinity());
  EXPECT_EQ(cyclePhase(-std::numeric_limits<double>::infinity(), 2.8), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace tracery
