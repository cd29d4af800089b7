/*
 * Checks how a frame of fixed proportions is placed inside a surface of a given size. Each size
 * goes through fitFrame, and the resulting fit then drives the pixel rectangles, the bars and the
 * mappings in both directions, so one placement is checked from several sides. World points have
 * their origin at the frame's centre with y up; surface points start at the top left with y down.
 */
#include "platform/frame_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace tracery::platform {
namespace {

// The scale, left and top are fractional and compared with a tolerance, while frame is the same
// placement in whole pixels and must match exactly.
struct FitCase {
  std::string name;
  int width, height;
  float scale, left, top;
  PixelRect frame;
};

class FrameFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFitTable, PlacesTheFrameCentredAndUniformlyScaled) {
  const FitCase& c = GetParam();
  const FrameFit fit = fitFrame(c.width, c.height);
  EXPECT_NEAR(fit.scale, c.scale, 1e-3f);
  EXPECT_NEAR(fit.left, c.left, 1e-3f);
  EXPECT_NEAR(fit.top, c.top, 1e-3f);
  EXPECT_NEAR(fit.width / fit.height, 0.6f, 1e-4f);
  EXPECT_EQ(framePixels(fit), c.frame);

  // The frame's corners and centre land where the placement says.
  const Vec2 topLeft = worldToSurface(fit, {kFrameLeft, kFrameTop});
  const Vec2 bottomRight = worldToSurface(fit, {kFrameRight, kFrameBottom});
  const Vec2 centre = worldToSurface(fit, {0, 0});
  EXPECT_NEAR(topLeft.x, c.left, 1e-3f);
  EXPECT_NEAR(topLeft.y, c.top, 1e-3f);
  EXPECT_NEAR(bottomRight.x, c.left + fit.width, 1e-2f);
  EXPECT_NEAR(bottomRight.y, c.top + fit.height, 1e-2f);
  EXPECT_NEAR(centre.x, fit.surfaceWidth / 2.0f, 1e-2f);
  EXPECT_NEAR(centre.y, fit.surfaceHeight / 2.0f, 1e-2f);
  // One side is filled exactly: the frame touches both edges along it.
  EXPECT_TRUE(c.frame.w == fit.surfaceWidth || c.frame.h == fit.surfaceHeight);
}

TEST_P(FrameFitTable, BarsAndFrameTileTheSurface) {
  const FitCase& c = GetParam();
  const FrameFit fit = fitFrame(c.width, c.height);
  const auto bars = letterboxBars(fit);
  const PixelRect frame = framePixels(fit);
  for (int y = 0; y < fit.surfaceHeight; y += 7) {
    for (int x = 0; x < fit.surfaceWidth; x += 7) {
      int covering = 0;
      for (const PixelRect& r : {frame, bars[0], bars[1]}) {
        // The right and bottom edges are excluded, so rectangles that share an edge do not both
        // claim a pixel and an empty bar covers none. A count of 0 is a gap, 2 an overlap.
        covering += x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      }
      ASSERT_EQ(covering, 1) << "pixel " << x << "," << y;
    }
  }
}

TEST_P(FrameFitTable, PointerMappingIsTheInverseOfDrawing) {
  const FrameFit fit = fitFrame(GetParam().width, GetParam().height);
  for (float wx = kFrameLeft; wx <= kFrameRight; wx += 0.6f) {
    for (float wy = kFrameBottom; wy <= kFrameTop; wy += 0.8f) {
      const Vec2 back = surfaceToWorld(fit, worldToSurface(fit, {wx, wy}));
      EXPECT_NEAR(back.x, wx, 1e-4f);
      EXPECT_NEAR(back.y, wy, 1e-4f);
    }
  }
  // The step is a fifth of the surface, so a surface size of 0 would loop forever; the minimised
  // row relies on the fit holding 1 x 1 instead.
  for (float sx = 0; sx <= static_cast<float>(fit.surfaceWidth); sx += fit.surfaceWidth / 5.0f) {
    for (float sy = 0; sy <= static_cast<float>(fit.surfaceHeight); sy += fit.surfaceHeight / 5.0f) {
      const Vec2 back = worldToSurface(fit, surfaceToWorld(fit, {sx, sy}));
      EXPECT_NEAR(back.x, sx, 2e-3f);
      EXPECT_NEAR(back.y, sy, 2e-3f);
    }
  }
}

// The scale is the smaller of width / 4.8 and height / 8. For odd_wide, 799 / 8 = 99.875 makes the
// frame 479.4 wide with its left at 0.8; the edges 0.8 and 480.2 round to 1 and 480, hence 479
// pixels. Sizes below 1 count as 1, so minimised expects the same as one_pixel.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, FrameFitTable,
    ::testing::Values(FitCase{"exact", 480, 800, 100, 0, 0, {0, 0, 480, 800}},
                      FitCase{"double", 960, 1600, 200, 0, 0, {0, 0, 960, 1600}},
                      FitCase{"wide", 1200, 700, 87.5f, 390, 0, {390, 0, 420, 700}},
                      FitCase{"tall", 450, 1000, 93.75f, 0, 125, {0, 125, 450, 750}},
                      FitCase{"odd_wide", 481, 799, 99.875f, 0.8f, 0, {1, 0, 479, 799}},
                      FitCase{"odd_tall", 333, 777, 69.375f, 0, 111, {0, 111, 333, 555}},
                      FitCase{"odd_offset", 100, 100, 12.5f, 20, 0, {20, 0, 60, 100}},
                      FitCase{"one_pixel", 1, 1, 0.125f, 0.2f, 0, {0, 0, 1, 1}},
                      FitCase{"minimised", 0, -5, 0.125f, 0.2f, 0, {0, 0, 1, 1}}),
    [](const auto& param) { return param.param.name; });

TEST(FrameFit, TellsFrameFromBars) {
  const FrameFit fit = fitFrame(1200, 700);  // bars left and right
  EXPECT_TRUE(insideFrame(fit, worldToSurface(fit, {0, 0})));
  // At 87.5 pixels per unit the frame spans x from 390 to 810: -2.39 lands at about 390.9, just
  // inside, and -2.45 at about 385.6, on the left bar.
  EXPECT_TRUE(insideFrame(fit, worldToSurface(fit, {-2.39f, 3.99f})));
  EXPECT_FALSE(insideFrame(fit, worldToSurface(fit, {-2.45f, 0})));
  EXPECT_FALSE(insideFrame(fit, worldToSurface(fit, {2.45f, 0})));
  EXPECT_FALSE(insideFrame(fit, {10, 350}));
  // A pointer on a bar still maps to a world point, outside the frame.
  EXPECT_LT(surfaceToWorld(fit, {10, 350}).x, kFrameLeft);
}

}  // namespace
}  // namespace tracery::platform
