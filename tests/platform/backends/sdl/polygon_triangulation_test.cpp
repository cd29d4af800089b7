/*
 * Checks the triangles that triangulatePolygon returns as index triples into its input points. For
 * simple polygons, their count, winding and total area are compared with the polygon itself;
 * degenerate and self-crossing inputs are only held to an empty or bounded result.
 */
#include "platform/backends/sdl/polygon_triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tracery::platform {
namespace {

// Sums the cross products of neighbouring points, with the modulo closing the outline, and halves
// the result. It is positive for counterclockwise points with y up: the unit square gives (0 + 1 +
// 1 + 0) / 2 = 1, and -1 when reversed.
double signedArea(const std::vector<Vec2>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return a / 2;
}

// A simple polygon of n points splits into n - 2 triangles, so the ten-point star expects 8.
// Points in the middle of a straight edge count too.
struct TriCase {
  std::string name;
  std::vector<Vec2> points;
  std::size_t triangles;  // expected count
};

class TriangulationTable : public ::testing::TestWithParam<TriCase> {};

// The triangles cover the polygon exactly: each keeps the polygon's winding (none folds
// over) and their areas add up to the polygon's, in both windings.
TEST_P(TriangulationTable, CoversThePolygonExactly) {
  for (const bool reversed : {false, true}) {
    std::vector<Vec2> pts = GetParam().points;
    if (reversed) std::reverse(pts.begin(), pts.end());
    const auto tris = triangulatePolygon(pts);
    EXPECT_EQ(tris.size(), GetParam().triangles) << (reversed ? "reversed" : "as given");
    const double area = signedArea(pts);
    double sum = 0;
    for (const auto& t : tris) {
      const double a = signedArea({pts[static_cast<std::size_t>(t[0])], pts[static_cast<std::size_t>(t[1])],
                                   pts[static_cast<std::size_t>(t[2])]});
      // The product is positive only when both areas have the same sign and neither is zero, so
      // this also rejects flat triangles, such as one made from three points along an edge in
      // collinear_edge_points.
      EXPECT_GT(a * area, 0) << "a triangle folds over";
      sum += a;
    }
    EXPECT_NEAR(sum, area, 1e-6 * std::abs(area));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, TriangulationTable,
    ::testing::Values(
        TriCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        TriCase{"u_notch", {{-1, -1}, {1, -1}, {1, 1}, {0.4f, 1}, {0.4f, -0.2f}, {-0.4f, -0.2f}, {-0.4f, 1}, {-1, 1}}, 6},
        TriCase{"star",
                {{0, 6}, {1.4f, 1.9f}, {5.7f, 1.9f}, {2.3f, -0.7f}, {3.5f, -4.9f}, {0, -2.4f}, {-3.5f, -4.9f},
                 {-2.3f, -0.7f}, {-5.7f, 1.9f}, {-1.4f, 1.9f}},
                8},
        TriCase{"collinear_edge_points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 4},
        TriCase{"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 1}, {3, 3}, {2, 1}, {1, 3}, {0, 1}}, 6},
        TriCase{"spiral_hook", {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 1}, {0, 1}}, 8}),
    [](const auto& param) { return param.param.name; });

TEST(Triangulation, DegenerateInputGivesNoTriangles) {
  EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{}).empty());
  EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
}

TEST(Triangulation, SelfCrossingInputEndsWithoutOverrun) {
  // A bow tie is not simple; whatever comes out is bounded and indexes real points.
  const std::vector<Vec2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  const auto tris = triangulatePolygon(bowTie);
  // The limit is n - 2 for these four points.
  EXPECT_LE(tris.size(), 2u);
  for (const auto& t : tris) {
    for (int i : t) EXPECT_TRUE(i >= 0 && i < 4);
  }
}

}  // namespace
}  // namespace tracery::platform
