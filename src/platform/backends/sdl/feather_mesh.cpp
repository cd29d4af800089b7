/*
 * Turns lines, discs, rings and polygons into triangles with faded edges, gathered in one growing
 * vertex and index list. Each shape method first lets thin_shapes fit or reject its input, then
 * appends outlines kFeather inside and outside the true edge and joins them: a full-colour
 * interior, and a band falling to zero alpha. Indices count from the start of the whole mesh, so
 * shapes pile up in drawing order until clear(). As triangles are added they are cut into runs by
 * whether they need blending, so opaque interiors can be drawn without it.
 */
#include "platform/backends/sdl/feather_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backends/sdl/polygon_triangulation.h"
#include "platform/backends/sdl/thin_shapes.h"

namespace tracery::platform {
namespace {

using thin_shapes::kFeather;

// How far a chord of a circle may fall inside the true circle, in pixels.
constexpr float kChordTolerance = 0.15f;
// The longest a polygon corner's feather may reach out, in pixels, so sharp spikes stay put.
constexpr float kMaxMiter = 4.0f;

// Keeps the red, green and blue, so that across a feather only the alpha changes and the edge does
// not drift towards another colour.
SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

Vec2 along(Vec2 p, Vec2 dir, float r) { return {p.x + dir.x * r, p.y + dir.y * r}; }

}  // namespace

void FeatherMesh::clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

int FeatherMesh::circleSegments(float radius) {
  // Written as a negated test so that NaN also ends here, along with radii of at most 0.3.
  if (!(radius > kChordTolerance * 2)) return 8;
  // A chord spanning 2 pi / n falls radius * (1 - cos(pi / n)) inside the circle; this solves for
  // the n that keeps it within the tolerance. For radius 10, acos(0.985) is about 0.1734, so n is
  // 19, and the rounding below makes it 20. The cap of 256 wins for very large radii, whose chords
  // then fall further in.
  const double n = std::ceil(std::numbers::pi / std::acos(1.0 - kChordTolerance / radius));
  const int segments = static_cast<int>(std::clamp(n, 8.0, 256.0));
  return (segments + 3) & ~3;  // a multiple of four: a vertex at the top, bottom and sides
}

int FeatherMesh::vertex(Vec2 p, SDL_Color c) {
  vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

void FeatherMesh::triangle(int a, int b, int c, bool blended) {
  // A new run starts only when the flag changes, so neighbouring shapes of the same kind share one
  // and the runs cover the indices without gaps.
  if (runs_.empty() || runs_.back().blended != blended) {
    runs_.push_back(Run{static_cast<int>(indices_.size()), 0, blended});
  }
  indices_.insert(indices_.end(), {a, b, c});
  runs_.back().indexCount += 3;
}

void FeatherMesh::band(int firstA, int firstB, int count, bool closed, bool blended) {
  // A closed band has one quad more, from the last pair of vertices back to the first; vertex k of
  // one ring must face vertex k of the other.
  const int quads = closed ? count : count - 1;
  for (int k = 0; k < quads; ++k) {
    const int next = (k + 1) % count;
    triangle(firstA + k, firstB + k, firstA + next, blended);
    triangle(firstA + next, firstB + k, firstB + next, blended);
  }
}

void FeatherMesh::convexStrip(int first, int count, int top, bool blended) {
  // Wraps any k, negative ones too, onto the ring, so lo and hi may simply run past its ends.
  auto at = [&](int k) { return first + ((k % count) + count) % count; };
  int lo = top - 1, hi = top + 1;
  triangle(at(top), at(hi), at(lo), blended);
  // Each step adds one vertex, alternately from the hi and the lo side, giving count - 2
  // triangles. With count 8 and top 6 they are (6, 7, 5), (5, 7, 0), (5, 0, 4) and so on.
  for (int used = 3; used < count; ++used) {
    if (used % 2 == 1) {
      triangle(at(lo), at(hi), at(hi + 1), blended);
      ++hi;
    } else {
      triangle(at(lo), at(hi), at(lo - 1), blended);
      --lo;
    }
  }
}

void FeatherMesh::line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1) {
  float hw = 0;
  if (!thin_shapes::fitLine(p0, p1, width, hw, c0, c1)) return;
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  const float len = std::hypot(dx, dy);
  // A line with no length to speak of gets an arbitrary direction: its two half caps then make up
  // a round dot and the body between them collapses.
  const Vec2 u = len > 1e-4f ? Vec2{dx / len, dy / len} : Vec2{1, 0};
  const Vec2 n{-u.y, u.x};
  const float ri = hw - kFeather, ro = hw + kFeather;
  // Steps per cap. Each cap has half + 1 vertices, both its ends included, so with ro = 10 there
  // are 10 steps a cap and 22 vertices an outline.
  const int half = std::max(2, circleSegments(ro) / 2);
  const int count = 2 * (half + 1);

  // The outline runs round the cap at p1 from -n to +n, then round the cap at p0 back to -n.
  auto direction = [&](int k) {
    // k = 0..half sweeps -90 to 90 degrees about p1, the rest 90 to 270 degrees about p0. Angle 0
    // is u and 90 degrees is n, so k = half and k = half + 1 point the same way but from different
    // ends.
    const bool second = k > half;
    const double theta = (second ? std::numbers::pi / 2 : -std::numbers::pi / 2) +
                         std::numbers::pi * (second ? k - half - 1 : k) / half;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    return Vec2{c * u.x + s * n.x, c * u.y + s * n.y};
  };
  const int centre1 = vertex(p1, c1);
  const int centre0 = vertex(p0, c0);
  const int inner = static_cast<int>(vertices_.size());
  for (int k = 0; k < count; ++k) vertex(along(k <= half ? p1 : p0, direction(k), ri), k <= half ? c1 : c0);
  const int outer = static_cast<int>(vertices_.size());
  for (int k = 0; k < count; ++k) {
    vertex(along(k <= half ? p1 : p0, direction(k), ro), transparent(k <= half ? c1 : c0));
  }
  if (ri > 0) {
    const bool blended = c0.a < 255 || c1.a < 255;
    // Neither fan takes k = half: that step crosses from one cap to the other along the straight
    // side, which belongs to the body.
    for (int k = 0; k < half; ++k) triangle(centre1, inner + k, inner + k + 1, blended);
    for (int k = half + 1; k < count - 1; ++k) triangle(centre0, inner + k, inner + k + 1, blended);
    // The body: colour changes only along the line, so the two triangles shade it exactly.
    triangle(inner + half, inner + half + 1, inner + count - 1, blended);
    triangle(inner + half, inner + count - 1, inner, blended);
  }
  // Closing the band also feathers the two straight sides, as the steps between the caps run along
  // them. It always blends, since its outer alpha is 0.
  band(inner, outer, count, true, true);
}

void FeatherMesh::disc(Vec2 centre, float radius, SDL_Color color) {
  if (!thin_shapes::fitDisc(centre, radius, color)) return;
  const float ri = radius - kFeather, ro = radius + kFeather;
  // Both rings use the outer circle's count, so their vertices pair up by angle. As n is a
  // multiple of four, vertex 3n/4 sits exactly at 270 degrees, the smallest y, where the strip
  // begins.
  const int n = circleSegments(ro);
  const int inner = static_cast<int>(vertices_.size());
  for (int k = 0; k < n; ++k) {
    const double t = 2 * std::numbers::pi * k / n;
    vertex(along(centre, {static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))}, ri), color);
  }
  const int outer = static_cast<int>(vertices_.size());
  for (int k = 0; k < n; ++k) {
    const double t = 2 * std::numbers::pi * k / n;
    vertex(along(centre, {static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))}, ro),
           transparent(color));
  }
  // Across the disc from the top down, so that each row meets about two triangles.
  if (ri > 0) convexStrip(inner, n, 3 * n / 4, color.a < 255);
  band(inner, outer, n, true, true);
}

void FeatherMesh::ring(Vec2 centre, float radius, float width, SDL_Color color) {
  float rIn = 0, rOut = 0;
  const thin_shapes::RingFit fit = thin_shapes::fitRing(centre, radius, width, rIn, rOut, color);
  if (fit == thin_shapes::RingFit::Nothing) return;
  if (fit == thin_shapes::RingFit::Disc) {
    disc(centre, rOut, color);
    return;
  }
  // Four circles, from the hole outwards: clear, full, full, clear. With a feather of half a
  // pixel, rIn 9 and rOut 11 give 8.5, 9.5, 10.5 and 11.5. A tiny hole would make the first radius
  // negative and turn its circle inside out, hence the 0.
  const float radii[4] = {std::max(0.0f, rIn - kFeather), rIn + kFeather, rOut - kFeather, rOut + kFeather};
  const int n = circleSegments(radii[3]);
  int first[4];
  for (int r = 0; r < 4; ++r) {
    first[r] = static_cast<int>(vertices_.size());
    const SDL_Color c = (r == 0 || r == 3) ? transparent(color) : color;
    for (int k = 0; k < n; ++k) {
      const double t = 2 * std::numbers::pi * k / n;
      vertex(along(centre, {static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))}, radii[r]), c);
    }
  }
  band(first[0], first[1], n, true, true);
  // When the ring is just two feathers thick the middle circles coincide, and the two ramps alone
  // make up the shape.
  if (radii[2] > radii[1]) band(first[1], first[2], n, true, color.a < 255);
  band(first[2], first[3], n, true, true);
}

void FeatherMesh::polygon(std::span<const Vec2> points, SDL_Color color) {
  if (!thin_shapes::fitPolygon(points, color, scratch_)) return;
  const int n = static_cast<int>(scratch_.size());
  // Done before any vertex is added, so an outline that yields no triangles leaves the mesh as it
  // was.
  const auto triangles = triangulatePolygon(scratch_);
  if (triangles.empty()) return;

  double area2 = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = scratch_[static_cast<std::size_t>(i)], b = scratch_[static_cast<std::size_t>((i + 1) % n)];
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // The sign of twice the area gives the winding, which turns the normals outward for either order
  // of points.
  const float side = area2 > 0 ? 1.0f : -1.0f;
  auto outwardNormal = [&](Vec2 a, Vec2 b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    // Neighbouring points must differ, as the normal is divided by this length.
    const float l = std::hypot(ex, ey);
    return Vec2{side * ey / l, -side * ex / l};
  };

  const int inner = static_cast<int>(vertices_.size());
  // Inner vertices first (then outer), each moved half a pixel along its corner's miter.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < n; ++i) {
      const Vec2 prev = scratch_[static_cast<std::size_t>((i + n - 1) % n)];
      const Vec2 p = scratch_[static_cast<std::size_t>(i)];
      const Vec2 next = scratch_[static_cast<std::size_t>((i + 1) % n)];
      const Vec2 na = outwardNormal(prev, p), nb = outwardNormal(p, next);
      // Dividing the summed normals by 1 + na.nb makes the miter advance exactly 1 along both
      // normals, so both edges shift by a full kFeather. At a square corner with normals (1, 0)
      // and (0, 1) it is (1, 1). Where the outline doubles back the divisor nears 0, and nb alone
      // is used.
      const float dot = 1 + na.x * nb.x + na.y * nb.y;
      Vec2 m = dot > 1e-3f ? Vec2{(na.x + nb.x) / dot, (na.y + nb.y) / dot} : nb;
      const float ml = std::hypot(m.x, m.y);
      // The cap applies before scaling by kFeather, so a sharp corner moves at most kMaxMiter *
      // kFeather.
      if (ml > kMaxMiter) m = {m.x * kMaxMiter / ml, m.y * kMaxMiter / ml};
      const float s = pass == 0 ? -kFeather : kFeather;
      vertex({p.x + m.x * s, p.y + m.y * s}, pass == 0 ? color : transparent(color));
    }
  }
  const int outer = inner + n;
  // The inset outline reuses the outline's triangles: half a pixel in, they stay valid.
  for (const auto& t : triangles) triangle(inner + t[0], inner + t[1], inner + t[2], color.a < 255);
  band(inner, outer, n, true, true);
}

}  // namespace tracery::platform
