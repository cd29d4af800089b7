/*
 * Turns drawing calls into a list of ops, each with a clip cut to the surface and a range of rows,
 * and replays that list for each band in draw. begin must come first, since record reads the
 * surface's size. Ops keep their call order within a band, so later shapes blend over earlier
 * ones. Polygon points are copied into a shared array, while a text mask is only pointed to.
 */
#include "platform/backends/sdl/banded_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backends/sdl/coverage_rasterizer.h"

namespace tracery::platform {
namespace {

// Disjoint rectangles give a width or height of 0, not a negative one, which the emptiness tests
// in record and draw rely on.
PixelRect intersect(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A row bound from a pixel position, clamped into [lo, hi]; NaN gives lo.
int rowBound(double v, int lo, int hi) {
  // The negated test is true for NaN, and the two early returns keep values outside the range of
  // int from the cast, where converting them would be undefined.
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  return static_cast<int>(std::floor(v));
}

}  // namespace

void BandedFrame::begin(SDL_Surface* surface, SDL_Color background) {
  surface_ = surface;
  background_ = SDL_MapRGBA(surface->format, background.r, background.g, background.b, background.a);
  ops_.clear();
  points_.clear();
}

void BandedFrame::record(Op op, double top, double bottom) {
  op.clip = intersect(op.clip, PixelRect{0, 0, surface_->w, surface_->h});
  op.top = std::max(op.clip.y, rowBound(top, op.clip.y, op.clip.y + op.clip.h));
  // The end is exclusive, hence the + 1 on the floored last row: in a clip of rows 0 to 99, a top
  // of 10.2 and a bottom of 20.7 are stored as [10, 21). The min takes the + 1 back when rowBound
  // has already returned the clip's end.
  op.bottom = std::min(op.clip.y + op.clip.h, rowBound(bottom, op.clip.y, op.clip.y + op.clip.h) + 1);
  if (op.clip.w > 0 && op.top < op.bottom) ops_.push_back(op);
}

void BandedFrame::line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1, PixelRect clip) {
  Op op;
  op.kind = Kind::Line;
  op.a = p0;
  op.b = p1;
  op.size = width;
  op.c0 = c0;
  op.c1 = c1;
  op.clip = clip;
  // Half the width, but at least half a pixel, plus one row of margin: width 4 reaches 3 rows to
  // either side, width 0 reaches 1.5.
  const double reach = std::max(width / 2.0, 0.5) + 1;
  record(op, std::min(p0.y, p1.y) - reach, std::max(p0.y, p1.y) + reach);
}

void BandedFrame::disc(Vec2 centre, float radius, SDL_Color color, PixelRect clip) {
  Op op;
  op.kind = Kind::Disc;
  op.a = centre;
  op.size = radius;
  op.c0 = color;
  op.clip = clip;
  const double reach = std::max(radius, 0.5f) + 1.0;
  record(op, centre.y - reach, centre.y + reach);
}

void BandedFrame::ring(Vec2 centre, float radius, float width, SDL_Color color, PixelRect clip) {
  Op op;
  op.kind = Kind::Ring;
  op.a = centre;
  op.size = radius;
  op.width = width;
  op.c0 = color;
  op.clip = clip;
  const double reach = radius + std::max(width / 2.0, 0.5) + 1;
  record(op, centre.y - reach, centre.y + reach);
}

void BandedFrame::polygon(std::span<const Vec2> points, SDL_Color color, PixelRect clip) {
  if (points.size() < 3 || color.a == 0) return;
  Op op;
  op.kind = Kind::Polygon;
  // An index rather than a pointer, because points_ may reallocate as later polygons are added.
  op.firstPoint = static_cast<int>(points_.size());
  op.pointCount = static_cast<int>(points.size());
  op.c0 = color;
  op.clip = clip;
  points_.insert(points_.end(), points.begin(), points.end());
  double top = points[0].y, bottom = top;
  for (const Vec2 p : points) {
    top = std::min<double>(top, p.y);
    bottom = std::max<double>(bottom, p.y);
  }
  record(op, top - 1, bottom + 1);
}

void BandedFrame::text(const TextMask& mask, int x, int y, SDL_Color color, PixelRect clip) {
  if (mask.alpha == nullptr || mask.width <= 0 || mask.height <= 0 || color.a == 0) return;
  Op op;
  op.kind = Kind::Text;
  op.mask = mask;
  op.x = x;
  op.y = y;
  op.c0 = color;
  // Cutting the clip to the mask's box keeps blitText from reading outside the mask.
  op.clip = intersect(clip, PixelRect{x, y, mask.width, mask.height});
  record(op, y, y + mask.height - 1);
}

void BandedFrame::blitText(const Op& op, PixelRect clip) const {
  // The arithmetic of SDL's modulated blend blit (what SDL_RenderCopy of a tinted texture
  // does on a software renderer): the tint scales the mask's alpha, the colour is
  // premultiplied by it, and the pixel takes what is left, each step truncated. (SDL blits
  // an untinted white string by another routine, which can round a channel 1 or 2 lower.)
  const std::uint32_t r = op.c0.r, g = op.c0.g, b = op.c0.b, modA = op.c0.a;
  const std::uint32_t opaque = 0xff000000u | (r << 16) | (g << 8) | b;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    // Shifted back by op.x so that the surface's own x indexes the mask row directly.
    const std::uint8_t* src = op.mask.alpha + static_cast<std::ptrdiff_t>(y - op.y) * op.mask.width - op.x;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    const int end = clip.x + clip.w;
    for (int x = clip.x; x < end; ++x) {
      // Most of a string's box is empty: passed over eight pixels at a time.
      std::uint64_t eight = 0;
      // The bound is tested first so the eight-byte read stays inside the row; the loop's ++x adds
      // the eighth step to the seven below.
      if (x + 8 <= end && (std::memcpy(&eight, src + x, 8), eight == 0)) {
        x += 7;
        continue;
      }
      std::uint32_t sa = src[x];
      if (sa == 0) continue;
      if (sa == 255 && modA == 255) {  // inside a glyph: nothing of the pixel shows through
        out[x] = opaque;
        continue;
      }
      // For example, mask 200 with tint alpha 128 gives 25600 / 255 = 100.
      if (modA != 255) sa = sa * modA / 255;
      const std::uint32_t sr = sa < 255 ? r * sa / 255 : r, sg = sa < 255 ? g * sa / 255 : g,
                          sb = sa < 255 ? b * sa / 255 : b;
      const std::uint32_t d = out[x], ia = 255 - sa;
      // A channel cannot carry into its neighbour: its source part is at most sa and the rest at
      // most 255 - sa. With sa 100, red 255 over 50 gives 100 + 155 * 50 / 255 = 130.
      out[x] = ((sa + ia * (d >> 24) / 255) << 24) | ((sr + ia * ((d >> 16) & 255) / 255) << 16) |
               ((sg + ia * ((d >> 8) & 255) / 255) << 8) | (sb + ia * (d & 255) / 255);
    }
  }
}

void BandedFrame::draw() {
  if (surface_ == nullptr) return;
  const int height = surface_->h;
  for (int y = 0; y < height; y += kBandRows) {
    // The last band may be shorter: 100 rows give bands of 64 and 36.
    const PixelRect band{0, y, surface_->w, std::min(kBandRows, height - y)};
    // Filled with ordinary stores, so the band stays in the cache for the blending that
    // follows (SDL_FillRect streams past the cache).
    for (int row = band.y; row < band.y + band.h; ++row) {
      auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                               static_cast<std::ptrdiff_t>(row) * surface_->pitch);
      std::fill(pixels, pixels + surface_->w, background_);
    }
    for (const Op& op : ops_) {
      if (op.bottom <= band.y || op.top >= band.y + band.h) continue;
      // The op's geometry is passed whole each time and just this clip changes, so a shape
      // crossing two bands is drawn once in each.
      const PixelRect clip = intersect(op.clip, band);
      if (clip.w == 0 || clip.h == 0) continue;
      switch (op.kind) {
        case Kind::Line:
          CoverageRasterizer(surface_, clip).line(op.a, op.b, op.size, op.c0, op.c1);
          break;
        case Kind::Disc:
          CoverageRasterizer(surface_, clip).disc(op.a, op.size, op.c0);
          break;
        case Kind::Ring:
          CoverageRasterizer(surface_, clip).ring(op.a, op.size, op.width, op.c0);
          break;
        case Kind::Polygon:
          CoverageRasterizer(surface_, clip)
              .polygon(std::span(points_).subspan(static_cast<std::size_t>(op.firstPoint),
                                                  static_cast<std::size_t>(op.pointCount)),
                       op.c0);
          break;
        case Kind::Text:
          blitText(op, clip);
          break;
      }
    }
  }
  // Clearing keeps the vectors' capacity, so later frames can reuse the memory.
  ops_.clear();
  points_.clear();
}

}  // namespace tracery::platform
