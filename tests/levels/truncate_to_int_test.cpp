// The one rule by which level-table floats become indices and kinds, at the edges of the int
// range (the board and the figure's readers once disagreed at -2^31).

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "levels/truncate_to_int.h"

namespace tracery {
namespace {

TEST(TruncateToInt, TruncatesTowardsZeroAndRejectsWhatNoIntHolds) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {
      {2.9f, 2},
      {2.0f, 2},
      {0.99f, 0},
      {-0.5f, 0},
      {-0.0f, 0},
      {-2.9f, -2},
      {std::nanf(""), -1},
      {kInf, -1},
      {-kInf, -1},
      {2147483520.0f, 2147483520},    // the largest float below 2^31
      {2147483648.0f, -1},            // 2^31: one past INT_MAX
      {-2147483648.0f, INT_MIN},      // -2^31 is an int
      {-2147483904.0f, -1},           // the next float below it is not
      {3e9f, -1},
      {-3e9f, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(truncateToInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tracery
