#include "platform/frame_fit.h"

#include <algorithm>
#include <cmath>

namespace tracery::platform {

namespace {

// The fit into a w x h surface (both at least 1), recorded as a surface of sw x sh pixels,
// above a bottom strip of `reservedBottom` of the height.
FrameFit fitInto(float w, float surfaceH, int sw, int sh, float reservedBottom) {
  FrameFit fit;
  fit.surfaceWidth = sw;
  fit.surfaceHeight = sh;
  const float share = std::isfinite(reservedBottom) ? std::clamp(reservedBottom, 0.0f, kMaxReservedBottom) : 0.0f;
  fit.reserved = surfaceH * share;
  const float h = surfaceH - fit.reserved;
  fit.scale = std::min(w / kFrameWidth, h / kFrameHeight);
  // The limiting side is filled exactly, so rounding never leaves a sliver of bar there.
  if (w / kFrameWidth <= h / kFrameHeight) {
    fit.width = w;
    fit.height = kFrameHeight * fit.scale;
  } else {
    fit.width = kFrameWidth * fit.scale;
    fit.height = h;
  }
  fit.left = (w - fit.width) / 2;
  fit.top = (h - fit.height) / 2;
  return fit;
}

// A measured side as a usable size: from 1 to 2^24 (where floats still count whole units).
float usableSide(float v) { return std::isfinite(v) ? std::clamp(v, 1.0f, 16777216.0f) : 1.0f; }

}  // namespace

FrameFit fitFrame(int surfaceWidth, int surfaceHeight, float reservedBottom) {
  const int w = std::max(surfaceWidth, 1), h = std::max(surfaceHeight, 1);
  return fitInto(static_cast<float>(w), static_cast<float>(h), w, h, reservedBottom);
}

FrameFit fitFrame(Vec2 surfaceSize, float reservedBottom) {
  const float w = usableSide(surfaceSize.x), h = usableSide(surfaceSize.y);
  return fitInto(w, h, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), reservedBottom);
}

Vec2 worldToSurface(const FrameFit& fit, Vec2 world) {
  return {fit.left + (world.x - kFrameLeft) * fit.scale, fit.top + (kFrameTop - world.y) * fit.scale};
}

Vec2 surfaceToWorld(const FrameFit& fit, Vec2 surface) {
  return {kFrameLeft + (surface.x - fit.left) / fit.scale, kFrameTop - (surface.y - fit.top) / fit.scale};
}

bool insideFrame(const FrameFit& fit, Vec2 surface) {
  return surface.x >= fit.left && surface.x < fit.left + fit.width && surface.y >= fit.top &&
         surface.y < fit.top + fit.height;
}

PixelRect framePixels(const FrameFit& fit) {
  auto edge = [](float v, int limit) { return std::clamp(static_cast<int>(std::floor(v + 0.5f)), 0, limit); };
  const int x0 = edge(fit.left, fit.surfaceWidth);
  const int x1 = edge(fit.left + fit.width, fit.surfaceWidth);
  const int y0 = edge(fit.top, fit.surfaceHeight);
  const int y1 = edge(fit.top + fit.height, fit.surfaceHeight);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect reservedPixels(const FrameFit& fit) {
  const int top =
      std::clamp(static_cast<int>(std::floor(fit.surfaceHeight - fit.reserved + 0.5f)), 0, fit.surfaceHeight);
  return {0, top, top < fit.surfaceHeight ? fit.surfaceWidth : 0, fit.surfaceHeight - top};
}

std::array<PixelRect, 2> letterboxBars(const FrameFit& fit) {
  const PixelRect f = framePixels(fit);
  const int above = reservedPixels(fit).y;  // the height the frame is fitted into
  if (f.w < fit.surfaceWidth) {
    return {PixelRect{0, 0, f.x, above}, PixelRect{f.x + f.w, 0, fit.surfaceWidth - f.x - f.w, above}};
  }
  return {PixelRect{0, 0, fit.surfaceWidth, f.y}, PixelRect{0, f.y + f.h, fit.surfaceWidth, above - f.y - f.h}};
}

}  // namespace tracery::platform
