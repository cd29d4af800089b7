/*
 * Fills a FeatherMesh's triangles into a 32-bit surface on the CPU, in index order, so later
 * shapes blend over earlier ones. draw() cuts the clip down to the surface, locks the surface if
 * it must, and hands each triangle to fillTriangle, which does no further bounds checks of its own
 * beyond that clip. There each row becomes one span between the triangle's left and right edges,
 * written by the cheapest loop its colours allow: one colour, one colour with varying alpha, or
 * all channels varying.
 */
#include "platform/backends/sdl/mesh_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/backends/sdl/pixel_ops.h"

namespace tracery::platform {
namespace {

using namespace pixel_ops;

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// One colour channel as a plane over the triangle: value = base + dx * x + dy * y.
struct Plane {
  double base = 0, dx = 0, dy = 0;
};

void fillTriangle(const SDL_Vertex* v0, const SDL_Vertex* v1, const SDL_Vertex* v2, std::uint8_t* pixels,
                  int pitch, PixelRect clip) {
  double x0 = v0->position.x, y0 = v0->position.y;
  double x1 = v1->position.x, y1 = v1->position.y;
  double x2 = v2->position.x, y2 = v2->position.y;
  // Twice the signed area. The test below is negated so that NaN coordinates are dropped together
  // with slivers that have no area to divide by.
  double area2 = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (!(std::abs(area2) > 1e-9)) return;
  if (area2 < 0) {
    // Swapping the vertex pointers along with the coordinates keeps each colour with its corner,
    // as the colours are read through them further down.
    std::swap(v1, v2);
    std::swap(x1, x2);
    std::swap(y1, y2);
    area2 = -area2;
  }
  // Rows whose centre y lies in [minY, maxY): a horizontal edge shared by two triangles
  // belongs to exactly one of them.
  const int rowBegin = clampedCeil(std::min({y0, y1, y2}) - 0.5, clip.y, clip.y + clip.h);
  // For y from 2.3 to 5.5 the rows are 2 to 4: row 2 has its centre at 2.5, inside, while row 5
  // has its centre exactly on the end and is left to a triangle below.
  const int rowEnd = clampedCeil(std::max({y0, y1, y2}) - 0.5, clip.y, clip.y + clip.h);
  if (rowBegin >= rowEnd) return;

  // With this winding the inside is where (q - p) x (pixel - p) >= 0 for every edge p -> q:
  // an edge going up bounds the span on the left, one going down on the right. Each bound
  // is x = start + slope * row at the rows' centres; the last span edge is exclusive, so
  // a vertical edge shared by two triangles also belongs to one of them.
  const double firstCentre = rowBegin + 0.5;
  // A side may have just one edge; the unused slot keeps a huge value and slope 0, so it never
  // wins the max or min taken for each row.
  double left[2] = {-1e300, -1e300}, leftSlope[2] = {0, 0};
  double right[2] = {1e300, 1e300}, rightSlope[2] = {0, 0};
  int nLeft = 0, nRight = 0;
  const double xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int e = 0; e < 3; ++e) {
    const double px = xs[e], py = ys[e], qx = xs[(e + 1) % 3], qy = ys[(e + 1) % 3];
    // A horizontal edge has no slope and bounds no span; the range of rows already accounts for
    // it.
    if (qy == py) continue;
    const double slope = (qx - px) / (qy - py);
    // Taking off 0.5 lets a plain round-up find the first pixel whose centre is on or past the
    // edge. For (0, 0), (4, 0), (0, 4) the slanted edge gives 4 - 0.5 - 0.5 = 3 on row 0, so
    // columns 0 to 2 are filled; column 3 has its centre on the edge and is excluded.
    const double at = px + slope * (firstCentre - py) - 0.5;  // minus the pixel centre's 0.5
    if (qy < py) {
      if (nLeft < 2) {
        left[nLeft] = at;
        leftSlope[nLeft++] = slope;
      }
    } else if (nRight < 2) {
      right[nRight] = at;
      rightSlope[nRight++] = slope;
    }
  }
  if (nLeft == 0 || nRight == 0) return;

  const SDL_Color c0 = v0->color, c1 = v1->color, c2 = v2->color;
  auto plane = [&](double a, double b, double c) {
    // Solves for the plane through the three corner values; area2 is positive by now. In the
    // triangle (0, 0), (4, 0), (0, 4) with values 0, 200, 0, dx is 200 * 4 / 16 = 50 and dy is 0.
    // The base is the value at the surface's origin, not at v0.
    const double dx = ((b - a) * (y2 - y0) - (c - a) * (y1 - y0)) / area2;
    const double dy = ((c - a) * (x1 - x0) - (b - a) * (x2 - x0)) / area2;
    return Plane{a - dx * x0 - dy * y0, dx, dy};
  };
  const bool uniform = sameColor(c0, c1) && sameColor(c1, c2);
  // The usual case for a feather band, whose outer vertices differ from the inner ones in alpha
  // alone; only the alpha plane is then needed.
  const bool uniformRgb = sameRgb(c0, c1) && sameRgb(c1, c2);
  Plane pr, pg, pb, pa;
  if (!uniform) {
    pa = plane(c0.a, c1.a, c2.a);
    if (!uniformRgb) {
      pr = plane(c0.r, c1.r, c2.r);
      pg = plane(c0.g, c1.g, c2.g);
      pb = plane(c0.b, c1.b, c2.b);
    }
  }
  const std::uint32_t solid = opaque(c0.r, c0.g, c0.b);
  const int clipEnd = clip.x + clip.w;

  for (int row = rowBegin; row < rowEnd; ++row) {
    // The triangle is the overlap of its edges' inner sides, so where two edges bound the same
    // side the tighter one counts.
    const double xl = std::max(left[0], left[1]), xr = std::min(right[0], right[1]);
    // Stepped before anything can skip the row, or the edges would fall behind for the rows after
    // it.
    left[0] += leftSlope[0];
    left[1] += leftSlope[1];
    right[0] += rightSlope[0];
    right[1] += rightSlope[1];
    const int colBegin = clampedCeil(xl, clip.x, clipEnd);
    const int colEnd = clampedCeil(xr, clip.x, clipEnd);
    if (colBegin >= colEnd) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * pitch) + colBegin;
    const int count = colEnd - colBegin;
    if (uniform) {
      if (c0.a == 255) {
        std::fill_n(out, count, solid);
      } else if (c0.a > 0) {
        blendRun(out, count, Over(c0.r, c0.g, c0.b, c0.a));
      }
      continue;
    }
    // The planes are evaluated afresh at the first pixel's centre in each row, so rounding from
    // the repeated additions cannot build up from row to row.
    const double xc = colBegin + 0.5, yc = row + 0.5;
    float a = static_cast<float>(pa.base + pa.dx * xc + pa.dy * yc);
    const float da = static_cast<float>(pa.dx);
    if (uniformRgb) {
      for (int i = 0; i < count; ++i, a += da) {
        const std::uint32_t ai = channel(a);
        // Full alpha needs no read of the pixel beneath and zero alpha leaves it alone; only
        // values in between pay for a blend.
        if (ai == 255) {
          out[i] = solid;
        } else if (ai > 0) {
          out[i] = blendOver(out[i], c0.r, c0.g, c0.b, ai);
        }
      }
      continue;
    }
    float r = static_cast<float>(pr.base + pr.dx * xc + pr.dy * yc);
    float g = static_cast<float>(pg.base + pg.dx * xc + pg.dy * yc);
    float b = static_cast<float>(pb.base + pb.dx * xc + pb.dy * yc);
    const float dr = static_cast<float>(pr.dx), dg = static_cast<float>(pg.dx), db = static_cast<float>(pb.dx);
    for (int i = 0; i < count; ++i, r += dr, g += dg, b += db, a += da) {
      const std::uint32_t ai = channel(a);
      if (ai == 255) {
        out[i] = (255u << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
      } else if (ai > 0) {
        out[i] = blendOver(out[i], channel(r), channel(g), channel(b), ai);
      }
    }
  }
}

}  // namespace

bool MeshRasterizer::supports(const SDL_Surface* surface) { return pixel_ops::supported(surface); }

bool MeshRasterizer::draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip) const {
  return draw(mesh, surface, clip, 0, mesh.indices().size());
}

bool MeshRasterizer::draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip, std::size_t firstIndex,
                          std::size_t indexCount) const {
  // False means the surface could not be drawn to: an unsupported format, or a failed lock below.
  // An empty clip or index range counts as success.
  if (!supports(surface)) return false;
  const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
  const int x1 = std::min(clip.x + clip.w, surface->w), y1 = std::min(clip.y + clip.h, surface->h);
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  // A range running past the end is cut short. firstIndex must fall on a triangle's first index,
  // as a Run's does, since indices are added three at a time.
  const std::size_t end = std::min(idx.size(), firstIndex + indexCount);
  if (x0 >= x1 || y0 >= y1 || firstIndex >= end) return true;
  const PixelRect bounds{x0, y0, x1 - x0, y1 - y0};
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return false;
  // Read after locking, because SDL guarantees the pixel pointer of a surface that needs locking
  // only while it is locked.
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  // The bound i + 2 < end leaves out an incomplete triple at the end of the range.
  for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
    fillTriangle(&v[static_cast<std::size_t>(idx[i])], &v[static_cast<std::size_t>(idx[i + 1])],
                 &v[static_cast<std::size_t>(idx[i + 2])], pixels, surface->pitch, bounds);
  }
  if (locked) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace tracery::platform
