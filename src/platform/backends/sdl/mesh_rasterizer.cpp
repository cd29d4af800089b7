#include "platform/backends/sdl/mesh_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tracery::platform {
namespace {

// x = origin + slope * y: where one edge of a triangle crosses a row.
struct Bound {
  double origin = 0, slope = 0;
  double at(double y) const { return origin + slope * y; }
};

// ceil(v) clamped to [lo, hi], safe for values far outside (or infinite).
int clampedCeil(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  return static_cast<int>(std::ceil(v));
}

// v / 255 rounded to nearest, for v in 0 .. 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// SDL_BLENDMODE_BLEND of a straight-alpha colour over an ARGB8888 pixel: rgb = s*a + d*(1-a),
// alpha = a + d*(1-a).
inline std::uint32_t blendOver(std::uint32_t d, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                               std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  const std::uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
  return ((a + div255(da * ia)) << 24) | (div255(r * a + dr * ia) << 16) | (div255(g * a + dg * ia) << 8) |
         div255(b * a + db * ia);
}

inline std::uint32_t channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void fillTriangle(const SDL_Vertex* v0, const SDL_Vertex* v1, const SDL_Vertex* v2, std::uint8_t* pixels,
                  int pitch, PixelRect clip) {
  double x0 = v0->position.x, y0 = v0->position.y;
  double x1 = v1->position.x, y1 = v1->position.y;
  double x2 = v2->position.x, y2 = v2->position.y;
  double area2 = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (!(std::abs(area2) > 1e-9)) return;
  if (area2 < 0) {
    std::swap(v1, v2);
    std::swap(x1, x2);
    std::swap(y1, y2);
    area2 = -area2;
  }
  // Rows whose centre y lies in [minY, maxY): a horizontal edge shared by two triangles
  // belongs to exactly one of them.
  const int rowBegin = clampedCeil(std::min({y0, y1, y2}) - 0.5, clip.y, clip.y + clip.h);
  const int rowEnd = clampedCeil(std::max({y0, y1, y2}) - 0.5, clip.y, clip.y + clip.h);
  if (rowBegin >= rowEnd) return;

  // With this winding the inside is where (q - p) x (pixel - p) >= 0 for every edge p -> q:
  // an edge going up bounds the span on the left, one going down on the right.
  Bound lefts[2], rights[2];
  int nLeft = 0, nRight = 0;
  const double xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int e = 0; e < 3; ++e) {
    const double px = xs[e], py = ys[e], qx = xs[(e + 1) % 3], qy = ys[(e + 1) % 3];
    if (qy == py) continue;
    const double slope = (qx - px) / (qy - py);
    const Bound b{px - slope * py, slope};
    if (qy < py) {
      if (nLeft < 2) lefts[nLeft++] = b;
    } else if (nRight < 2) {
      rights[nRight++] = b;
    }
  }
  if (nLeft == 0 || nRight == 0) return;

  const SDL_Color c0 = v0->color, c1 = v1->color, c2 = v2->color;
  // Per-channel gradients of the colour plane through the three vertices.
  auto gradient = [&](double a, double b, double c) {
    const double dx = ((b - a) * (y2 - y0) - (c - a) * (y1 - y0)) / area2;
    const double dy = ((c - a) * (x1 - x0) - (b - a) * (x2 - x0)) / area2;
    return std::pair<double, double>{dx, dy};
  };
  const bool uniform = sameColor(c0, c1) && sameColor(c1, c2);
  const bool uniformRgb = sameRgb(c0, c1) && sameRgb(c1, c2);
  const auto [drdx, drdy] = gradient(c0.r, c1.r, c2.r);
  const auto [dgdx, dgdy] = gradient(c0.g, c1.g, c2.g);
  const auto [dbdx, dbdy] = gradient(c0.b, c1.b, c2.b);
  const auto [dadx, dady] = gradient(c0.a, c1.a, c2.a);
  const std::uint32_t solid = (255u << 24) | (std::uint32_t{c0.r} << 16) | (std::uint32_t{c0.g} << 8) | c0.b;

  for (int row = rowBegin; row < rowEnd; ++row) {
    const double yc = row + 0.5;
    double xl = lefts[0].at(yc), xr = rights[0].at(yc);
    if (nLeft == 2) xl = std::max(xl, lefts[1].at(yc));
    if (nRight == 2) xr = std::min(xr, rights[1].at(yc));
    const int colBegin = clampedCeil(xl - 0.5, clip.x, clip.x + clip.w);
    const int colEnd = clampedCeil(xr - 0.5, clip.x, clip.x + clip.w);
    if (colBegin >= colEnd) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * pitch) + colBegin;
    const int count = colEnd - colBegin;
    if (uniform) {
      if (c0.a == 255) {
        std::fill_n(out, count, solid);
      } else if (c0.a > 0) {
        for (int i = 0; i < count; ++i) out[i] = blendOver(out[i], c0.r, c0.g, c0.b, c0.a);
      }
      continue;
    }
    const double xc = colBegin + 0.5;
    float a = static_cast<float>(c0.a + dadx * (xc - x0) + dady * (yc - y0));
    const float da = static_cast<float>(dadx);
    if (uniformRgb) {
      for (int i = 0; i < count; ++i, a += da) {
        const std::uint32_t ai = channel(a);
        if (ai == 255) {
          out[i] = solid;
        } else if (ai > 0) {
          out[i] = blendOver(out[i], c0.r, c0.g, c0.b, ai);
        }
      }
      continue;
    }
    float r = static_cast<float>(c0.r + drdx * (xc - x0) + drdy * (yc - y0));
    float g = static_cast<float>(c0.g + dgdx * (xc - x0) + dgdy * (yc - y0));
    float b = static_cast<float>(c0.b + dbdx * (xc - x0) + dbdy * (yc - y0));
    const float dr = static_cast<float>(drdx), dg = static_cast<float>(dgdx), db = static_cast<float>(dbdx);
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

bool MeshRasterizer::supports(const SDL_Surface* surface) {
  // The same bit layout; in RGB888 the alpha byte is unused and whatever lands there is ignored.
  return surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888;
}

bool MeshRasterizer::draw(const FeatherMesh& mesh, SDL_Surface* surface, PixelRect clip) const {
  if (surface == nullptr || !supports(surface)) return false;
  const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
  const int x1 = std::min(clip.x + clip.w, surface->w), y1 = std::min(clip.y + clip.h, surface->h);
  if (x0 >= x1 || y0 >= y1 || mesh.empty()) return true;
  const PixelRect bounds{x0, y0, x1 - x0, y1 - y0};
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return false;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    fillTriangle(&v[static_cast<std::size_t>(idx[i])], &v[static_cast<std::size_t>(idx[i + 1])],
                 &v[static_cast<std::size_t>(idx[i + 2])], pixels, surface->pitch, bounds);
  }
  if (locked) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace tracery::platform
