// The canvas primitives against the pixels of the offscreen renderer, through both ways of
// drawing shapes: exact coverage straight into the surface (the software renderer's), and
// the feathered triangles a GPU renderer gets, here through SDL's software renderer.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "canvas_test_support.h"

namespace tracery::platform {
namespace {


// 480 x 800 pixels: 100 pixels to the world unit, so 0.01 is one pixel. Probes keep at least
// two pixels from every edge, so they hold for any reasonable rasterizer.
constexpr int kWidth = 480, kHeight = 800;
constexpr Color kBackground{0.05f, 0.06f, 0.1f, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr Color kMagenta{0.9f, 0.1f, 0.8f, 1};
constexpr Color kWhite{1, 1, 1, 1};

const Rgba8 kBg = rgba(kBackground);

struct Probe {
  Vec2 at;
  Rgba8 expect;
  std::string what;
};

struct ShapeCase {
  std::string name;
  std::function<void(Canvas&)> draw;
  std::vector<Probe> probes;
};

const std::vector<Vec2> kNotched{{-1, -1}, {1, -1}, {1, 1}, {0.4f, 1}, {0.4f, -0.2f}, {-0.4f, -0.2f}, {-0.4f, 1}, {-1, 1}};

std::vector<ShapeCase> shapeCases() {
  const Rgba8 cyan = rgba(kCyan), red = rgba(kRed), yellow = rgba(kYellow), green = rgba(kGreen),
              magenta = rgba(kMagenta), white = rgba(kWhite);
  return {
      {"line_ends_and_width",
       [](Canvas& c) { c.line({-1, 0.5f}, {1, 0.5f}, 0.2f, kCyan, kCyan); },
       {{{0, 0.5f}, cyan, "middle"},
        {{0, 0.58f}, cyan, "inside the top edge"},
        {{0, 0.42f}, cyan, "inside the bottom edge"},
        {{0, 0.62f}, kBg, "above the stroke"},
        {{0, 0.38f}, kBg, "below the stroke"},
        {{-1, 0.5f}, cyan, "at p0"},
        {{1.08f, 0.5f}, cyan, "in the cap past p1"},
        {{-1.08f, 0.5f}, cyan, "in the cap past p0"},
        {{1.12f, 0.5f}, kBg, "past the cap radius at p1"},
        {{-1.12f, 0.5f}, kBg, "past the cap radius at p0"},
        {{1.06f, 0.56f}, cyan, "cap, diagonally inside its radius"},
        {{1.085f, 0.585f}, kBg, "where a square cap would be"}}},
      {"diagonal_line",
       [](Canvas& c) { c.line({-1, -1}, {1, 1}, 0.3f, kGreen, kGreen); },
       {{{0, 0}, green, "middle"},
        {{-0.092f, 0.092f}, green, "0.13 off the axis"},
        {{0.092f, -0.092f}, green, "0.13 off the axis, other side"},
        {{-0.12f, 0.12f}, kBg, "0.17 off the axis"},
        {{1.08f, 1.08f}, green, "cap past p1"},
        {{1.13f, 1.13f}, kBg, "past the cap"}}},
      {"per_end_colours",
       [](Canvas& c) { c.line({-1, 0}, {1, 0}, 0.2f, kRed, kYellow); },
       {{{-1.05f, 0}, red, "cap at p0 has p0's colour"},
        {{-0.97f, 0.05f}, red, "near p0"},
        {{1.05f, 0}, yellow, "cap at p1 has p1's colour"},
        {{0.97f, -0.05f}, yellow, "near p1"},
        {{0, 0}, mix(red, yellow, 0.5f), "half way"}}},
      {"disc_radius",
       [](Canvas& c) { c.disc({0.5f, -1}, 0.3f, kMagenta); },
       {{{0.5f, -1}, magenta, "centre"},
        {{0.78f, -1}, magenta, "inside, right"},
        {{0.22f, -1}, magenta, "inside, left"},
        {{0.5f, -0.72f}, magenta, "inside, top"},
        {{0.5f, -1.28f}, magenta, "inside, bottom"},
        {{0.7f, -0.8f}, magenta, "inside, diagonal"},
        {{0.82f, -1}, kBg, "outside, right"},
        {{0.18f, -1}, kBg, "outside, left"},
        {{0.5f, -0.68f}, kBg, "outside, top"},
        {{0.5f, -1.32f}, kBg, "outside, bottom"},
        {{0.73f, -0.77f}, kBg, "outside, diagonal"}}},
      {"ring_hole",
       [](Canvas& c) { c.ring({-0.5f, -1}, 0.4f, 0.1f, kWhite); },
       {{{-0.1f, -1}, white, "band, right"},
        {{-0.87f, -1}, white, "band, left"},
        {{-0.5f, -0.6f}, white, "band, top"},
        {{-0.5f, -1}, kBg, "centre of the hole"},
        {{-0.18f, -1}, kBg, "hole, inside the band"},
        {{-0.5f, -1.32f}, kBg, "hole, below"},
        {{-0.02f, -1}, kBg, "outside the band"}}},
      {"concave_notch",
       [](Canvas& c) { c.polygon(kNotched, kGreen); },
       {{{0, 0.5f}, kBg, "in the notch"},
        {{0, -0.17f}, kBg, "notch, near its floor"},
        {{0.37f, 0.5f}, kBg, "notch, near its wall"},
        {{0, -0.23f}, green, "below the notch's floor"},
        {{0.43f, 0.5f}, green, "right arm, near the wall"},
        {{-0.7f, 0.5f}, green, "left arm"},
        {{0.97f, 0.97f}, green, "outer corner"},
        {{-0.97f, -0.97f}, green, "other outer corner"},
        {{1.03f, 0}, kBg, "outside, right"},
        {{0, -1.03f}, kBg, "outside, below"}}},
      {"concave_notch_reversed",
       [](Canvas& c) { c.polygon(std::vector<Vec2>(kNotched.rbegin(), kNotched.rend()), kGreen); },
       {{{0, 0.5f}, kBg, "in the notch"},
        {{0, -0.23f}, green, "below the notch's floor"},
        {{-0.7f, 0.5f}, green, "left arm"},
        {{0.7f, 0.5f}, green, "right arm"},
        {{1.03f, 0}, kBg, "outside"}}},
      {"translucent_over_opaque",
       [](Canvas& c) {
         c.disc({0, 0}, 0.5f, kRed);
         c.disc({0, 0}, 0.3f, {1, 1, 1, 0.5f});
       },
       {{{0, 0}, mix(red, white, 0.5f), "half white over red"},
        {{0.4f, 0}, red, "red alone"},
        {{0.6f, 0}, kBg, "outside both"}}},
      {"later_shapes_cover_earlier",
       [](Canvas& c) {
         c.disc({0, 2}, 0.4f, kRed);
         c.line({-1, 2}, {1, 2}, 0.1f, kCyan, kCyan);
         c.polygon(std::vector<Vec2>{{0.1f, 2.1f}, {0.3f, 2.1f}, {0.3f, 2.3f}, {0.1f, 2.3f}}, kYellow);
       },
       {{{0, 2}, cyan, "line over disc"},
        {{0, 2.2f}, red, "disc alone"},
        {{0.2f, 2.2f}, yellow, "square over disc"}}},
  };
}

std::string pathName(ShapePath p) { return p == ShapePath::Auto ? "coverage" : "geometry"; }

class CanvasShapes : public ::testing::TestWithParam<std::tuple<ShapeCase, ShapePath>> {};

TEST_P(CanvasShapes, PixelsMatchTheShape) {
  const auto& [shape, path] = GetParam();
  OffscreenTarget target(kWidth, kHeight, path);
  SdlCanvas& canvas = target.canvas();
  canvas.begin(kBackground);
  shape.draw(canvas);
  canvas.end();
  for (const Probe& p : shape.probes) {
    const Rgba8 got = pixelAt(target, p.at);
    EXPECT_LE(distance(got, p.expect), 6) << p.what << " at (" << p.at.x << ", " << p.at.y << "): got " << got
                                          << ", want " << p.expect;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasShapes,
                         ::testing::Combine(::testing::ValuesIn(shapeCases()),
                                            ::testing::Values(ShapePath::Auto, ShapePath::Geometry)),
                         [](const auto& param) { return std::get<0>(param.param).name + "_" + pathName(std::get<1>(param.param)); });

class CanvasPaths : public ::testing::TestWithParam<ShapePath> {};

// Translucent shapes drawn in pieces (bands of rows, a line's caps and body, a polygon's
// edges and inside) blend no pixel twice, so their insides are one even shade. (SDL's
// software triangles have no such fill rule and fail this, one reason the software path
// draws on its own.)
TEST(CanvasCoverage, TranslucentShapesHaveNoSeams) {
  OffscreenTarget target(kWidth, kHeight);
  SdlCanvas& canvas = target.canvas();
  const Color half{1, 1, 1, 0.5f};
  std::vector<Vec2> notched = kNotched;
  for (Vec2& p : notched) p.y -= 2.5f;
  canvas.begin(kBackground);
  canvas.line({-1.5f, 2}, {1.3f, 2.9f}, 0.4f, half, half);
  canvas.disc({0, 0}, 0.6f, half);
  canvas.polygon(notched, half);
  canvas.end();
  const Rgba8 once = mix(kBg, rgba(kWhite), 0.5f);
  const FrameFit& fit = canvas.fit();
  int checked = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Pixels at least three pixels inside one of the shapes.
      const Vec2 w = surfaceToWorld(fit, {x + 0.5f, y + 0.5f});
      const float dx = 2.8f, dy = 0.9f;
      const float t = std::clamp(((w.x + 1.5f) * dx + (w.y - 2) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      const bool inLine = std::hypot(w.x - (-1.5f + t * dx), w.y - (2 + t * dy)) < 0.17f;  // caps too
      const bool inDisc = std::hypot(w.x, w.y) < 0.57f;
      const bool inPolygon = w.x > -0.97f && w.x < 0.97f && w.y > -3.47f && w.y < -1.53f &&
                             !(w.x > -0.43f && w.x < 0.43f && w.y > -2.73f);
      if (!inLine && !inDisc && !inPolygon) continue;
      ASSERT_LE(distance(target.pixel(x, y), once), 2) << "pixel " << x << "," << y << " got " << target.pixel(x, y);
      ++checked;
    }
  }
  EXPECT_GT(checked, 20000);
}

// A shape's edge is a ramp, not a step: a pixel whose centre lies on the edge is about half
// covered, and from outside to inside the shade only rises.
TEST_P(CanvasPaths, EdgesAreAntialiased) {
  OffscreenTarget target(kWidth, kHeight, GetParam());
  SdlCanvas& canvas = target.canvas();
  canvas.begin({0, 0, 0, 1});
  // Centre on pixel (240, 400)'s centre, radius 10 pixels: pixel (250, 400)'s centre is on the edge.
  canvas.disc(surfaceToWorld(canvas.fit(), {240.5f, 400.5f}), 0.1f, kWhite);
  canvas.end();
  const int edge = target.pixel(250, 400).r;
  if (GetParam() != ShapePath::Geometry) {
    EXPECT_NEAR(edge, 128, 10);
    EXPECT_NEAR(target.pixel(230, 400).r, 128, 10);
    EXPECT_NEAR(target.pixel(240, 390).r, 128, 10);
  } else {
    EXPECT_GT(edge, 20);  // SDL's software triangles snap vertices, so less exactly
    EXPECT_LT(edge, 235);
  }
  int previous = 0;
  for (int x = 256; x >= 240; --x) {
    const int v = target.pixel(x, 400).r;
    EXPECT_GE(v, previous) << "x " << x;
    previous = v;
  }
  EXPECT_EQ(previous, 255);
}

// Shapes thinner than a pixel are drawn faint rather than dropped or drawn a pixel wide.
TEST_P(CanvasPaths, HairlinesAreFaint) {
  OffscreenTarget target(kWidth, kHeight, GetParam());
  SdlCanvas& canvas = target.canvas();
  canvas.begin({0, 0, 0, 1});
  const float rowCentre = surfaceToWorld(canvas.fit(), {0, 300.5f}).y;
  canvas.line({-1, rowCentre}, {1, rowCentre}, 0.004f, kWhite, kWhite);  // 0.4 pixels
  canvas.end();
  const int v = target.pixel(240, 300).r;
  EXPECT_GT(v, 30);
  EXPECT_LT(v, 160);
  if (GetParam() != ShapePath::Geometry) {
    EXPECT_NEAR(v, 102, 12);
  }
}

// Drawing stops at the frame: on a wide surface nothing spills onto the bars, unless asked.
TEST_P(CanvasPaths, DrawingStaysInsideTheFrame) {
  OffscreenTarget target(1200, 700, GetParam());  // frame x 390..810
  auto& canvas = target.canvas();
  canvas.begin(kBackground);
  canvas.line({-4, 0}, {4, 0}, 0.2f, kCyan, kCyan);
  canvas.end();
  const int y = 350;
  EXPECT_EQ(target.pixel(388, y), kBg);
  EXPECT_EQ(target.pixel(812, y), kBg);
  EXPECT_LE(distance(target.pixel(392, y), rgba(kCyan)), 6);
  EXPECT_LE(distance(target.pixel(808, y), rgba(kCyan)), 6);
  EXPECT_LE(distance(pixelAt(target, {0, 0}), rgba(kCyan)), 6);

  canvas.begin(kBackground);
  canvas.setClipToFrame(false);
  canvas.line({-4, 0}, {4, 0}, 0.2f, kCyan, kCyan);
  canvas.end();
  EXPECT_LE(distance(target.pixel(300, y), rgba(kCyan)), 6);
}

// Bad numbers draw nothing and break nothing that follows.
TEST_P(CanvasPaths, BadInputDrawsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  OffscreenTarget target(kWidth, kHeight, GetParam());
  SdlCanvas& canvas = target.canvas();
  canvas.begin(kBackground);
  canvas.line({nan, 0}, {1, 1}, 0.1f, kWhite, kWhite);
  canvas.line({0, 0}, {1, 1}, -0.1f, kWhite, kWhite);
  canvas.line({0, 0}, {1, 1}, inf, kWhite, kWhite);
  canvas.disc({0, 0}, 0, kWhite);
  canvas.disc({0, 0}, nan, kWhite);
  canvas.disc({0, 0}, 0.3f, {nan, nan, nan, nan});
  canvas.ring({0, 0}, -1, 0.1f, kWhite);
  canvas.ring({0, 0}, 0.3f, 0, kWhite);
  canvas.polygon(std::vector<Vec2>{{0, 0}, {1, 1}}, kWhite);
  canvas.polygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, kWhite);
  canvas.polygon(std::vector<Vec2>{{0, 0}, {1, 0}, {inf, 1}}, kWhite);
  canvas.polygon(std::vector<Vec2>{}, kWhite);
  canvas.text("x", {0, 0}, nan, kWhite, TextAlign::Center);
  canvas.text("x", {inf, 0}, 0.2f, kWhite, TextAlign::Center);
  canvas.text("x", {0, 0}, 1e9f, kWhite, TextAlign::Center);
  canvas.end();
  for (int y = 0; y < kHeight; y += 3) {
    for (int x = 0; x < kWidth; x += 3) ASSERT_EQ(target.pixel(x, y), kBg) << x << "," << y;
  }
  // Far-off but finite geometry is clipped, not mis-drawn.
  canvas.begin(kBackground);
  canvas.line({-1e7f, 0}, {1e7f, 0}, 0.2f, kCyan, kCyan);
  canvas.polygon(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, kWhite);  // crosses itself
  canvas.end();
  EXPECT_LE(distance(pixelAt(target, {0.5f, 0}), rgba(kCyan)), 6);
}

INSTANTIATE_TEST_SUITE_P(Paths, CanvasPaths, ::testing::Values(ShapePath::Auto, ShapePath::Geometry),
                         [](const auto& param) { return pathName(param.param); });

}  // namespace
}  // namespace tracery::platform
