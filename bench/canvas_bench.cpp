// Drawing one frame like level 108 mid-stroke (40 thick lines, 30 points as discs with
// rings, the tracer tip with its halo and rubber band, a few texts) on the offscreen software
// renderer at 960 x 1600, by exact coverage and as the GPU path's feathered triangles through
// SDL's software renderer; what the parts of it cost; and how close the feathered ramp and
// supersampling come to the true coverage of a shape's edge.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/backends/sdl/offscreen.h"

namespace tracery::platform {
namespace {

constexpr Color kBackground{0.06f, 0.07f, 0.11f, 1};
constexpr Color kRed{1, 0, 0, 1}, kCyan{0, 1, 1, 1}, kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};

struct Board {
  std::vector<Vec2> points;
  std::vector<std::array<int, 2>> lines;
};

// 30 points on a slightly uneven 5 x 6 grid and 40 lines between neighbours, some diagonal:
// the size of level 108.
Board level108Like() {
  Board b;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 5; ++col) {
      const float jitter = 0.07f * std::sin(static_cast<float>(row * 5 + col) * 1.7f);
      b.points.push_back({-1.8f + 0.9f * col + jitter, 2.6f - 0.95f * row - jitter});
    }
  }
  auto id = [](int row, int col) { return row * 5 + col; };
  for (int row = 0; row < 6 && b.lines.size() < 20; ++row) {
    for (int col = 0; col < 4; ++col) b.lines.push_back({id(row, col), id(row, col + 1)});
  }
  for (int row = 0; row < 5 && b.lines.size() < 32; ++row) {
    for (int col = 0; col < 5 && b.lines.size() < 32; col += 2) b.lines.push_back({id(row, col), id(row + 1, col)});
  }
  for (int row = 0; row < 5 && b.lines.size() < 40; ++row) {
    b.lines.push_back({id(row, 1), id(row + 1, 2)});
    if (b.lines.size() < 40) b.lines.push_back({id(row, 3), id(row + 1, 2)});
  }
  return b;
}

enum Parts { kAll = 0, kClearOnly = 1, kShapesOnly = 2, kTextOnly = 3 };

void drawFrame(Canvas& c, const Board& b, int parts) {
  c.begin(kBackground);
  if (parts == kAll || parts == kShapesOnly) {
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
      const Vec2 p0 = b.points[static_cast<std::size_t>(b.lines[i][0])];
      const Vec2 p1 = b.points[static_cast<std::size_t>(b.lines[i][1])];
      const Color color = i % 3 == 0 ? kRed : i % 3 == 1 ? kCyan : kYellow;
      c.line(p0, p1, 0.1f, color, color);
    }
    for (const Vec2 p : b.points) {
      c.disc(p, 0.09f, {0.93f, 0.95f, 1, 1});
      c.ring(p, 0.14f, 0.025f, {0.93f, 0.95f, 1, 0.8f});
    }
    const Vec2 tip{0.35f, -0.4f};
    c.line(b.points[12], tip, 0.02f, {1, 1, 1, 0.7f}, {1, 1, 1, 0.7f});  // rubber band
    c.disc(tip, 0.2f, {1, 1, 1, 0.15f});                                   // halo
    c.disc(tip, 0.07f, {1, 1, 1, 1});
  }
  if (parts == kAll || parts == kTextOnly) {
    c.text("Level : 108", {-2.2f, 3.6f}, 0.22f, {1, 1, 1, 1}, TextAlign::Left);
    c.text("01 : 23", {2.2f, 3.6f}, 0.22f, {1, 1, 1, 1}, TextAlign::Right);
    c.text("Replay", {0, -3.4f}, 0.25f, {1, 1, 1, 1}, TextAlign::Center);
  }
  c.end();
}

// Args: shape path (0 exact coverage, the default; 1 the feathered triangles through SDL's
// software SDL_RenderGeometry), parts.
void BM_CanvasLevel108Frame(benchmark::State& state) {
  const ShapePath path = state.range(0) == 0 ? ShapePath::Auto : ShapePath::Geometry;
  OffscreenTarget target(960, 1600, path);
  const Board board = level108Like();
  drawFrame(target.canvas(), board, static_cast<int>(state.range(1)));  // fills the text cache
  for (auto _ : state) {
    drawFrame(target.canvas(), board, static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(target.pixel(480, 800));
  }
  state.SetLabel(std::string(path == ShapePath::Auto ? "coverage" : "sdl_geometry") +
                 (state.range(1) == kAll         ? " all"
                  : state.range(1) == kClearOnly ? " clear only"
                  : state.range(1) == kShapesOnly ? " clear+shapes"
                                                  : " clear+text"));
}
BENCHMARK(BM_CanvasLevel108Frame)
    ->ArgsProduct({{0}, {kAll, kClearOnly, kShapesOnly, kTextOnly}})
    ->Args({1, kAll})
    ->Unit(benchmark::kMicrosecond);

// What 2 x 2 supersampling would cost instead: the frame drawn at 1920 x 3200, then
// box-filtered down to 960 x 1600.
void BM_CanvasLevel108Supersampled2x(benchmark::State& state) {
  OffscreenTarget big(1920, 3200);
  std::vector<std::uint32_t> out(960u * 1600u);
  const Board board = level108Like();
  drawFrame(big.canvas(), board, kAll);
  for (auto _ : state) {
    drawFrame(big.canvas(), board, kAll);
    const SDL_Surface* s = big.surface();
    for (int y = 0; y < 1600; ++y) {
      const auto* row0 = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                static_cast<std::ptrdiff_t>(2 * y) * s->pitch);
      const auto* row1 = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(row0) + s->pitch);
      for (int x = 0; x < 960; ++x) {
        std::uint32_t sum[3] = {0, 0, 0};
        for (const std::uint32_t p : {row0[2 * x], row0[2 * x + 1], row1[2 * x], row1[2 * x + 1]}) {
          sum[0] += (p >> 16) & 255;
          sum[1] += (p >> 8) & 255;
          sum[2] += p & 255;
        }
        out[static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x)] =
            (sum[0] / 4) << 16 | (sum[1] / 4) << 8 | (sum[2] / 4);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CanvasLevel108Supersampled2x)->Unit(benchmark::kMicrosecond);

// --- Antialiasing quality -------------------------------------------------------------

// Coverage of pixel (x, y) by a shape, estimated with n x n samples on a regular grid.
template <typename Inside>
double coverage(int x, int y, int n, Inside inside) {
  int hits = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) hits += inside(x + (i + 0.5) / n, y + (j + 0.5) / n);
  }
  return static_cast<double>(hits) / (n * n);
}

struct Shape {
  Vec2 a, b;      // a disc at a when b == a, else a capsule from a to b
  float radius;   // in pixels
  bool inside(double x, double y) const {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) < radius;
  }
};

// Shapes at awkward sub-pixel places: discs of several radii, thick and thin lines.
std::vector<Shape> qualityShapes() {
  std::vector<Shape> shapes;
  for (int k = 0; k < 6; ++k) {
    const float fx = 0.13f * k, fy = 0.37f * k - std::floor(0.37f * k);
    shapes.push_back({{64 + fx, 64 + fy}, {64 + fx, 64 + fy}, 6.3f + 5.1f * k});
    shapes.push_back({{20 + fx, 20 + fy}, {110 - fy, 90 + fx}, 1.7f + 2.3f * k});
  }
  return shapes;
}

// Args: samples per pixel side for supersampling (1 = none), or 0 for the canvas's exact
// coverage, -1 for its feathered triangles through SDL's software triangles.
// Reports the mean and the largest error of a pixel's coverage, over the pixels on or near
// an edge, against a 32 x 32-sample reference.
void BM_AntialiasError(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  double sum = 0, worst = 0;
  long pixels = 0;
  OffscreenTarget target(128, 128, mode == -1 ? ShapePath::Geometry : ShapePath::Auto);
  target.canvas().setClipToFrame(false);  // the shapes lie across the whole square
  for (const Shape& s : qualityShapes()) {
    if (mode <= 0) {
      SdlCanvas& c = target.canvas();
      c.begin({0, 0, 0, 1});
      const FrameFit& fit = c.fit();
      const Vec2 a = surfaceToWorld(fit, s.a), b = surfaceToWorld(fit, s.b);
      if (s.a.x == s.b.x && s.a.y == s.b.y) {
        c.disc(a, s.radius / fit.scale, {1, 1, 1, 1});
      } else {
        c.line(a, b, 2 * s.radius / fit.scale, {1, 1, 1, 1}, {1, 1, 1, 1});
      }
      c.end();
    }
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        const double truth = coverage(x, y, 32, [&](double px, double py) { return s.inside(px, py); });
        if (truth == 0 && !(mode <= 0 && target.pixel(x, y).r != 0)) continue;  // far outside
        if (truth == 1 && !(mode <= 0 && target.pixel(x, y).r != 255)) continue;  // deep inside
        const double got = mode <= 0 ? target.pixel(x, y).r / 255.0
                                     : coverage(x, y, mode, [&](double px, double py) { return s.inside(px, py); });
        sum += std::abs(got - truth);
        worst = std::max(worst, std::abs(got - truth));
        ++pixels;
      }
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(sum);
  state.counters["edge_px"] = static_cast<double>(pixels);
  state.counters["mean_err"] = sum / static_cast<double>(pixels);
  state.counters["max_err"] = worst;
  state.SetLabel(mode == 0    ? "feathered, exact coverage"
                 : mode == -1 ? "feathered triangles, SDL software"
                              : "supersampled n x n");
}
BENCHMARK(BM_AntialiasError)->Arg(0)->Arg(-1)->Arg(1)->Arg(2)->Arg(4)->Iterations(1);

}  // namespace
}  // namespace tracery::platform
