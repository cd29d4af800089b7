#include "platform/backends/sdl/coverage_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/backends/sdl/pixel_ops.h"
#include "platform/backends/sdl/thin_shapes.h"

namespace tracery::platform {
namespace {

using namespace pixel_ops;
using thin_shapes::finite;
using thin_shapes::kFeather;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Pixels [from, to) of a row wholly covered by colour (r, g, b) at alpha a.
void fillSpan(std::uint32_t* row, int from, int to, std::uint32_t r, std::uint32_t g, std::uint32_t b,
              std::uint32_t a) {
  if (to <= from) return;
  if (a == 255) {
    std::fill(row + from, row + to, opaque(r, g, b));
  } else {
    blendRun(row + from, to - from, Over(r, g, b, a));
  }
}

// A segment p0 + s u, 0 <= s <= len, with what its rows need worked out once.
struct Capsule {
  Vec2 p0, p1;
  double ux = 1, uy = 0, nx = 0, ny = 1;  // direction and normal
  double len = 0, invLen = 0;
  double invUx = 0, invNx = 0;  // 0 where the direction or normal runs along the rows

  Capsule(Vec2 a, Vec2 b) : p0(a), p1(b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double l = std::sqrt(dx * dx + dy * dy);
    if (l > 1e-4) {
      len = l;
      invLen = 1 / l;
      ux = dx / l;
      uy = dy / l;
    }
    nx = -uy;
    ny = ux;
    if (std::abs(ux) >= 1e-9) invUx = 1 / ux;
    if (std::abs(nx) >= 1e-9) invNx = 1 / nx;
  }

  // Where the row at height y is within distance q of the segment, for two distances at
  // once (a row's reach and its whole coverage): the union of the two end discs and the band
  // between them, one interval as the shape is convex; empty (lo > hi) when the row misses
  // it. What the distances share, the band's extent along the segment, is worked out once.
  struct Interval {
    double lo = kInfinity, hi = -kInfinity;
    bool empty() const { return !(lo <= hi); }
  };
  void spans(double y, double qOut, double qIn, Interval& out, Interval& in) const {
    out = Interval{};
    in = Interval{};
    for (const Vec2 p : {p0, p1}) {
      const double dy = y - p.y, dy2 = dy * dy;
      if (dy2 < qOut * qOut) {
        const double h = std::sqrt(qOut * qOut - dy2);
        out.lo = std::min(out.lo, p.x - h);
        out.hi = std::max(out.hi, p.x + h);
        if (dy2 < qIn * qIn) {
          const double hIn = std::sqrt(qIn * qIn - dy2);
          in.lo = std::min(in.lo, p.x - hIn);
          in.hi = std::max(in.hi, p.x + hIn);
        }
      }
    }
    // The band: 0 <= (x - p0) . u <= len and |(x - p0) . n| <= q, each linear in x.
    const double ry = y - p0.y;
    double alongLo = -kInfinity, alongHi = kInfinity;
    if (!limit(invUx, ry * uy, 0, len, alongLo, alongHi)) return;
    for (auto [q, span] : {std::pair{qOut, &out}, std::pair{qIn, &in}}) {
      double bandLo = alongLo, bandHi = alongHi;
      if (q > 0 && limit(invNx, ry * ny, -q, q, bandLo, bandHi) && bandLo <= bandHi) {
        span->lo = std::min(span->lo, bandLo + p0.x);
        span->hi = std::max(span->hi, bandHi + p0.x);
      }
    }
  }

  // Narrows [lo, hi] to where from <= offset + x / inv <= to; false when nothing is left
  // (inv 0: the direction runs along the row, so all of it or none).
  static bool limit(double inv, double offset, double from, double to, double& lo, double& hi) {
    if (inv == 0) return offset >= from && offset <= to;
    double a = (from - offset) * inv, b = (to - offset) * inv;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return true;
  }

  // Distance of (x, y) to the segment; t is how far along it (0 to 1) the nearest point is.
  double distance(double x, double y, double& t) const {
    const double dx = x - p0.x, dy = y - p0.y;
    const double s = dx * ux + dy * uy;
    if (s >= 0 && s <= len) {
      t = s * invLen;
      return std::abs(dx * nx + dy * ny);
    }
    const Vec2 end = s < 0 ? p0 : p1;
    t = s < 0 ? 0 : 1;
    const double ex = x - end.x, ey = y - end.y;
    return std::sqrt(ex * ex + ey * ey);
  }
};

}  // namespace

CoverageRasterizer::CoverageRasterizer(SDL_Surface* surface, PixelRect clip)
    : pixels_(static_cast<std::uint8_t*>(surface->pixels)), pitch_(surface->pitch) {
  const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
  const int x1 = std::min(clip.x + clip.w, surface->w), y1 = std::min(clip.y + clip.h, surface->h);
  clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CoverageRasterizer::disc(Vec2 centre, float radius, SDL_Color color) const {
  if (!thin_shapes::fitDisc(centre, radius, color)) return;
  annulus(centre, 0, radius, color);
}

void CoverageRasterizer::ring(Vec2 centre, float radius, float width, SDL_Color color) const {
  float rIn = 0, rOut = 0;
  switch (thin_shapes::fitRing(centre, radius, width, rIn, rOut, color)) {
    case thin_shapes::RingFit::Nothing: return;
    case thin_shapes::RingFit::Disc: disc(centre, rOut, color); return;
    case thin_shapes::RingFit::Ring: annulus(centre, rIn, rOut, color); return;
  }
}

void CoverageRasterizer::annulus(Vec2 centre, float rIn, float rOut, SDL_Color color) const {
  if (color.a == 0 || clip_.w == 0 || clip_.h == 0) return;
  const double cx = centre.x, cy = centre.y;
  const double reach = rOut + kFeather;                 // nothing beyond
  const double fullOut = rOut - kFeather;               // whole coverage within, from outside
  const double fullIn = rIn > 0 ? rIn + kFeather : -1;  // whole coverage beyond, from inside
  const double hole = rIn > 0 ? rIn - kFeather : -1;    // nothing within
  const int rowBegin = clampedCeil(cy - reach - 0.5, clip_.y, clip_.y + clip_.h);
  const int rowEnd = clampedCeil(cy + reach - 0.5, clip_.y, clip_.y + clip_.h);
  const int clipEnd = clip_.x + clip_.w;
  const std::uint32_t r = color.r, g = color.g, b = color.b, a = color.a;
  auto halfWidth = [](double radius, double dy2) {
    return radius > 0 && radius * radius > dy2 ? std::sqrt(radius * radius - dy2) : -1.0;
  };
  // The first column whose centre lies at or right of x.
  auto column = [&](double x) { return clampedCeil(x - 0.5, clip_.x, clipEnd); };

  for (int y = rowBegin; y < rowEnd; ++y) {
    const double dy = y + 0.5 - cy, dy2 = dy * dy;
    const double xo = halfWidth(reach, dy2);
    if (xo < 0) continue;
    const double xs = halfWidth(fullOut, dy2), xsi = halfWidth(fullIn, dy2), xh = halfWidth(hole, dy2);
    std::uint32_t* out = row(y);
    // Single precision is plenty within a few pixels of an edge, and quicker.
    const float fdy2 = static_cast<float>(dy2), fx = static_cast<float>(0.5 - cx);
    auto ramp = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const float dx = static_cast<float>(x) + fx;
        const float d = std::sqrt(dx * dx + fdy2);
        float cover = std::clamp(rOut - d + kFeather, 0.0f, 1.0f);
        if (rIn > 0) cover = std::min(cover, std::clamp(d - rIn + kFeather, 0.0f, 1.0f));
        put(out[x], r, g, b, static_cast<std::uint32_t>(static_cast<float>(a) * cover + 0.5f));
      }
    };
    auto whole = [&](int from, int to) { fillSpan(out, from, to, r, g, b, a); };
    // Left to right: ramp, whole, ramp, [hole], ramp, whole, ramp. The radii are ordered,
    // so the column bounds are too.
    const int o0 = column(cx - xo), o1 = column(cx + xo);
    if (xs < 0) {
      ramp(o0, o1);
    } else if (xsi < 0) {
      const int s0 = column(cx - xs), s1 = column(cx + xs);
      ramp(o0, s0);
      whole(s0, s1);
      ramp(s1, o1);
    } else {
      const int l0 = column(cx - xs), l1 = column(cx - xsi), r0 = column(cx + xsi), r1 = column(cx + xs);
      ramp(o0, l0);
      whole(l0, l1);
      if (xh >= 0) {
        ramp(l1, column(cx - xh));
        ramp(column(cx + xh), r0);
      } else {
        ramp(l1, r0);
      }
      whole(r0, r1);
      ramp(r1, o1);
    }
  }
}

void CoverageRasterizer::line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1) const {
  if (clip_.w == 0 || clip_.h == 0) return;
  float hw = 0;
  if (!thin_shapes::fitLine(p0, p1, width, hw, c0, c1)) return;
  const Capsule cap(p0, p1);
  const double reach = hw + kFeather, full = hw - kFeather;
  const bool uniform = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a;
  // Channels as plain numbers: bytes may alias the pixels, which would make every store
  // reload them.
  const std::uint32_t r0 = c0.r, g0 = c0.g, b0 = c0.b, a0 = c0.a;
  const float dr = static_cast<float>(c1.r) - c0.r, dg = static_cast<float>(c1.g) - c0.g,
              db = static_cast<float>(c1.b) - c0.b, da = static_cast<float>(c1.a) - c0.a;
  const int rowBegin = clampedCeil(std::min(p0.y, p1.y) - reach - 0.5, clip_.y, clip_.y + clip_.h);
  const int rowEnd = clampedCeil(std::max(p0.y, p1.y) + reach - 0.5, clip_.y, clip_.y + clip_.h);
  const int clipEnd = clip_.x + clip_.w;
  auto column = [&](double x) { return clampedCeil(x - 0.5, clip_.x, clipEnd); };
  const std::uint32_t solid = opaque(r0, g0, b0);
  const Over whole(r0, g0, b0, a0);  // a uniform line's colour where it covers a pixel

  for (int y = rowBegin; y < rowEnd; ++y) {
    const double yc = y + 0.5;
    Capsule::Interval outer, inner;
    cap.spans(yc, reach, full, outer, inner);
    if (outer.empty()) continue;
    const int o0 = column(outer.lo), o1 = column(outer.hi);
    int s0 = o1, s1 = o1;  // columns of whole coverage, none unless found
    if (full > 0 && !inner.empty()) {
      s0 = column(inner.lo);
      s1 = std::max(s0, column(inner.hi));
    }
    std::uint32_t* out = row(y);
    // A pixel's colour, shaded along the line by t, its alpha scaled by coverage.
    auto shade = [&](int x, double t, double cover) {
      if (uniform) {
        put(out[x], r0, g0, b0, static_cast<std::uint32_t>(a0 * cover + 0.5));
        return;
      }
      const float ft = static_cast<float>(t);
      const auto alpha = static_cast<std::uint32_t>((static_cast<float>(a0) + da * ft) * cover + 0.5);
      put(out[x], channel(static_cast<float>(r0) + dr * ft), channel(static_cast<float>(g0) + dg * ft),
          channel(static_cast<float>(b0) + db * ft), alpha);
    };
    // Along a row the position along the segment (s) and across it (n) grow by fixed steps,
    // so only pixels beyond the ends need a square root.
    const double ry = yc - cap.p0.y;
    auto ramp = [&](int from, int to) {
      const double rx = from + 0.5 - cap.p0.x;
      double s = rx * cap.ux + ry * cap.uy, n = rx * cap.nx + ry * cap.ny;
      for (int x = from; x < to; ++x, s += cap.ux, n += cap.nx) {
        double d = 0, t = 0;
        if (s >= 0 && s <= cap.len) {
          d = std::abs(n);
          t = s * cap.invLen;
        } else {
          const Vec2 end = s < 0 ? cap.p0 : cap.p1;
          t = s < 0 ? 0 : 1;
          const double ex = x + 0.5 - end.x, ey = yc - end.y;
          d = std::sqrt(ex * ex + ey * ey);
        }
        const double cover = clamp01(hw - d + kFeather);
        if (cover > 0) shade(x, t, cover);
      }
    };
    ramp(o0, s0);
    if (uniform && a0 == 255) {
      std::fill(out + s0, out + s1, solid);
    } else if (uniform) {
      blendRun(out + s0, s1 - s0, whole);
    } else {
      for (int x = s0; x < s1; ++x) {
        double t = 0;
        cap.distance(x + 0.5, yc, t);
        shade(x, t, 1);
      }
    }
    ramp(s1, o1);
  }
}

void CoverageRasterizer::polygon(std::span<const Vec2> points, SDL_Color color) const {
  if (clip_.w == 0 || clip_.h == 0) return;
  std::vector<Vec2> fitted;
  if (!thin_shapes::fitPolygon(points, color, fitted)) return;
  struct Edge {
    Capsule cap;
    double top, bottom;  // its lowest and highest y
  };
  std::vector<Edge> edges;
  edges.reserve(fitted.size());
  double top = kInfinity, bottom = -kInfinity;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const Vec2 a = fitted[i], b = fitted[(i + 1) % fitted.size()];
    edges.push_back({Capsule(a, b), std::min(a.y, b.y), std::max(a.y, b.y)});
    top = std::min(top, edges.back().top);
    bottom = std::max(bottom, edges.back().bottom);
  }
  // Taken up from the top down, so that a row looks only at the edges that reach it.
  std::sort(edges.begin(), edges.end(), [](const Edge& u, const Edge& v) { return u.top < v.top; });
  const int rowBegin = clampedCeil(top - kFeather - 0.5, clip_.y, clip_.y + clip_.h);
  const int rowEnd = clampedCeil(bottom + kFeather - 0.5, clip_.y, clip_.y + clip_.h);
  const int clipEnd = clip_.x + clip_.w;
  auto column = [&](double x) { return clampedCeil(x - 0.5, clip_.x, clipEnd); };
  const std::uint32_t r = color.r, g = color.g, b = color.b, a = color.a;

  // Where an edge crosses the row's centre line, and which way it winds there.
  struct Crossing {
    double x;
    int winding;
  };
  // The pixels of a row within the ramp of one edge (whose centres lie within kFeather of it).
  struct Ramp {
    int begin, end;
    const Edge* edge;
  };
  std::vector<Crossing> crossings;
  std::vector<Ramp> ramps;
  std::vector<const Edge*> active;
  std::size_t taken = 0;
  for (int y = rowBegin; y < rowEnd; ++y) {
    const double yc = y + 0.5;
    for (; taken < edges.size() && edges[taken].top - kFeather <= yc; ++taken) active.push_back(&edges[taken]);
    std::erase_if(active, [&](const Edge* e) { return e->bottom + kFeather < yc; });
    crossings.clear();
    ramps.clear();
    for (const Edge* edge : active) {
      const Edge& e = *edge;
      const Vec2 p = e.cap.p0, q = e.cap.p1;
      if ((p.y <= yc) != (q.y <= yc)) {
        crossings.push_back({p.x + (yc - p.y) * (q.x - p.x) / (static_cast<double>(q.y) - p.y), q.y > p.y ? 1 : -1});
      }
      Capsule::Interval near, unused;
      e.cap.spans(yc, kFeather, 0, near, unused);
      if (near.empty()) continue;
      const int begin = column(near.lo), end = column(near.hi);
      if (begin < end) ramps.push_back({begin, end, &e});
    }
    if (crossings.empty() && ramps.empty()) continue;
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& u, const Crossing& v) { return u.x < v.x; });
    std::sort(ramps.begin(), ramps.end(), [](const Ramp& u, const Ramp& v) { return u.begin < v.begin; });
    // The winding number at x, for x growing along the row; non-zero is inside.
    std::size_t passed = 0;
    int winding = 0;
    auto windingAt = [&](double x) {
      for (; passed < crossings.size() && crossings[passed].x < x; ++passed) winding += crossings[passed].winding;
      return winding;
    };
    std::uint32_t* out = row(y);
    // Left to right: a pixel within some edge's ramp gets its coverage from its distance to
    // the nearest of them; every crossing lies within a ramp, so between ramps the row is
    // wholly inside or wholly outside.
    int x = clip_.x;
    std::size_t k = 0;
    while (x < clipEnd) {
      if (k == ramps.size() || ramps[k].begin > x) {
        const int gapEnd = k == ramps.size() ? clipEnd : ramps[k].begin;
        if (windingAt(x + 0.5) != 0) fillSpan(out, x, gapEnd, r, g, b, a);
        x = gapEnd;
        continue;
      }
      const std::size_t first = k;
      int end = ramps[k].end;
      for (; k < ramps.size() && ramps[k].begin < end; ++k) end = std::max(end, ramps[k].end);
      for (; x < end; ++x) {
        double d = kInfinity, t = 0;
        for (std::size_t j = first; j < k; ++j) d = std::min(d, ramps[j].edge->cap.distance(x + 0.5, yc, t));
        const double cover = windingAt(x + 0.5) != 0 ? clamp01(kFeather + d) : clamp01(kFeather - d);
        put(out[x], r, g, b, static_cast<std::uint32_t>(a * cover + 0.5));
      }
    }
  }
}

}  // namespace tracery::platform
