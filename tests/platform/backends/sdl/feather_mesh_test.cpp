// The GPU path's feathered triangles against the software path's exact coverage: sampled at
// pixel centres, as a GPU samples them, the triangles give every pixel the alpha the
// coverage rasterizer computes, up to the circles' chords and rounding. So `--renderer gpu`
// shows the picture the screenshots show.

#include "platform/backends/sdl/feather_mesh.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sdl/coverage_rasterizer.h"

namespace tracery::platform {
namespace {

constexpr int kSide = 64;

double cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The alpha at surface point p of the first triangle of `mesh` holding it, interpolated
// between its corners; 0 where none does.
double meshAlpha(const FeatherMesh& mesh, SDL_FPoint p) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const SDL_Vertex& a = v[static_cast<std::size_t>(idx[i])];
    const SDL_Vertex& b = v[static_cast<std::size_t>(idx[i + 1])];
    const SDL_Vertex& c = v[static_cast<std::size_t>(idx[i + 2])];
    const double area = cross(a.position, b.position, c.position);
    if (std::abs(area) < 1e-9) continue;
    const double wa = cross(p, b.position, c.position) / area, wb = cross(a.position, p, c.position) / area;
    const double wc = 1 - wa - wb;
    if (wa < -1e-9 || wb < -1e-9 || wc < -1e-9) continue;
    return wa * a.color.a + wb * b.color.a + wc * c.color.a;
  }
  return 0;
}

struct PathCase {
  std::string name;
  // Draws the shape in surface pixels, white at the given alpha, into either.
  std::function<void(FeatherMesh&)> mesh;
  std::function<void(const CoverageRasterizer&)> coverage;
};

// A case drawing the same shape into either: `draw` calls one method of its argument.
template <typename Draw>
PathCase shape(std::string name, Draw draw) {
  return {std::move(name), draw, draw};
}

const SDL_Color kWhite{255, 255, 255, 255}, kHalf{255, 255, 255, 128};
const std::vector<Vec2> kNotched{{8, 8}, {56, 8}, {56, 56}, {40.3f, 56}, {40.3f, 27.6f}, {23.7f, 27.6f}, {23.7f, 56}, {8, 56}};

std::vector<Vec2> roundedRect() {
  std::vector<Vec2> points;
  const Vec2 centres[4] = {{44, 40}, {20, 40}, {20, 24}, {44, 24}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= 7; ++i) {
      const double a = (corner + i / 7.0) * 3.14159265358979 / 2;
      points.push_back({centres[corner].x + 11.3f * static_cast<float>(std::cos(a)),
                        centres[corner].y + 11.3f * static_cast<float>(std::sin(a))});
    }
  }
  return points;
}

std::vector<PathCase> cases() {
  return {
      shape("thick_line", [](auto& m) { m.line({9.3f, 12.1f}, {51.7f, 47.2f}, 9.4f, kWhite, kWhite); }),
      shape("level_line", [](auto& m) { m.line({10, 32.5f}, {54, 32.5f}, 6, kWhite, kWhite); }),
      shape("hairline", [](auto& m) { m.line({6.2f, 50.3f}, {57.1f, 9.8f}, 0.4f, kWhite, kWhite); }),
      shape("translucent_line", [](auto& m) { m.line({12, 20.4f}, {50, 44.6f}, 3.3f, kHalf, kHalf); }),
      shape("disc", [](auto& m) { m.disc({31.7f, 32.2f}, 21.3f, kWhite); }),
      shape("small_disc", [](auto& m) { m.disc({31.3f, 32.6f}, 1.7f, kWhite); }),
      shape("tiny_disc", [](auto& m) { m.disc({31.5f, 32.5f}, 0.3f, kWhite); }),
      shape("ring", [](auto& m) { m.ring({32.4f, 31.1f}, 20.2f, 5.1f, kHalf); }),
      shape("thin_ring", [](auto& m) { m.ring({32.4f, 31.1f}, 15.2f, 0.6f, kWhite); }),
      shape("closing_ring", [](auto& m) { m.ring({32.4f, 31.1f}, 1.1f, 3, kWhite); }),
      shape("notched_polygon", [](auto& m) { m.polygon(kNotched, kWhite); }),
      shape("rounded_button", [](auto& m) { m.polygon(roundedRect(), kHalf); }),
  };
}

class FeatherMeshPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(FeatherMeshPaths, TrianglesSampledAtPixelCentresMatchExactCoverage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_FillRect(surface, nullptr, 0xff000000u);
  GetParam().coverage(CoverageRasterizer(surface, PixelRect{0, 0, kSide, kSide}));
  FeatherMesh mesh;
  GetParam().mesh(mesh);

  double inkExact = 0, inkSampled = 0;
  int worst = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
      const int exact = static_cast<int>(row[x] & 0xff);  // white over black: the blue channel is the alpha
      const int sampled = static_cast<int>(std::lround(meshAlpha(mesh, {x + 0.5f, y + 0.5f})));
      worst = std::max(worst, std::abs(exact - sampled));
      inkExact += exact;
      inkSampled += sampled;
    }
  }
  SDL_FreeSurface(surface);
  ASSERT_GT(inkExact, 0);
  EXPECT_LE(worst, 40) << "a chord falls at most 0.15 pixels inside its circle";
  // No shape fainter or bolder on one path: the ink drawn agrees, up to what the chords of a
  // circle a few pixels across cut off (some 4 %).
  EXPECT_NEAR(inkSampled / inkExact, 1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FeatherMeshPaths, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace tracery::platform
