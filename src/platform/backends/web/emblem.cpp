#include "platform/backends/web/emblem.h"

namespace tracery::platform {

namespace {
// The three state colours of a line: yellow (done) and cyan (one pass left).
constexpr Color kDone{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr Color kOnePass{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPoint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kHalo{1.0f, 1.0f, 1.0f, 0.18f};
}  // namespace

void drawEmblem(Canvas& canvas, Vec2 centre, float size) {
  // The figure of the first level: apex on top, base below, in units of `size`.
  auto at = [&](float x, float y) { return Vec2{centre.x + x * size, centre.y + y * size}; };
  const Vec2 left = at(-0.40f, -0.36f), apex = at(0.0f, 0.40f), right = at(0.40f, -0.36f);
  const float width = 0.075f * size;
  canvas.line(right, left, width, kOnePass, kOnePass);
  canvas.line(left, apex, width, kDone, kDone);
  canvas.line(apex, right, width, kDone, kDone);
  for (const Vec2 p : {left, apex, right}) {
    canvas.disc(p, 0.07f * size, kPoint);
    canvas.ring(p, 0.105f * size, 0.02f * size, kRing);
  }
  // The tip, a little way along the line still to trace.
  const Vec2 tip = at(0.14f, -0.36f);
  canvas.disc(tip, 0.09f * size, kHalo);
  canvas.disc(tip, 0.045f * size, kPoint);
}

}  // namespace tracery::platform
