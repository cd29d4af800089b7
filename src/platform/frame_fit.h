#pragma once
// Fitting the design frame into a drawing surface: a strip at the bottom may be kept free
// (a banner's, the full width of the surface), and the frame keeps its 0.6 proportions, is
// scaled uniformly and centred in the rest; what is left beside it becomes letterbox bars.
// This is the game's one letterbox: canvases draw through it (in their pixels), and pointer
// input (the cameras' conversions, the advert overlays' hit tests) maps back through its
// inverse (in window units). The strip is a fraction of the surface's height, so a window
// and its high-density pixels fit alike.

#include <array>

#include "platform/math.h"

namespace tracery::platform {

// The design frame in world units: (-2.4, -4)-(2.4, 4), y up.
inline constexpr float kFrameLeft = -2.4f;
inline constexpr float kFrameRight = 2.4f;
inline constexpr float kFrameBottom = -4.0f;
inline constexpr float kFrameTop = 4.0f;
inline constexpr float kFrameWidth = kFrameRight - kFrameLeft;
inline constexpr float kFrameHeight = kFrameTop - kFrameBottom;

// A rectangle of whole surface pixels; empty when w or h is 0.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// Where the frame lands on a surface of surfaceWidth x surfaceHeight pixels. Surface
// coordinates have y down, pixel (i, j) covering [i, i+1) x [j, j+1).
struct FrameFit {
  int surfaceWidth = 1, surfaceHeight = 1;
  float scale = 1;            // surface pixels per world unit
  float left = 0, top = 0;    // surface position of the frame's top-left corner
  float width = 0, height = 0;  // the frame's size on the surface
  float reserved = 0;         // the height of the strip kept free at the bottom, below the frame
};

// The most of the surface's height a bottom strip may take.
inline constexpr float kMaxReservedBottom = 0.5f;

// Fits the frame into a surface of whole pixels, above a strip of `reservedBottom` (a fraction
// of the height, 0 to kMaxReservedBottom) kept free at the bottom; sizes below 1 (a minimised
// window) count as 1.
FrameFit fitFrame(int surfaceWidth, int surfaceHeight, float reservedBottom = 0);
// Fits the frame into a surface measured in fractional units (a page's CSS pixels, a window's
// units), above the strip; sizes below 1 or not finite count as 1. surfaceWidth and
// surfaceHeight are rounded.
FrameFit fitFrame(Vec2 surfaceSize, float reservedBottom = 0);

// Surface position of a world point.
Vec2 worldToSurface(const FrameFit& fit, Vec2 world);

// World point under a surface position (the inverse of worldToSurface), for pointer input.
Vec2 surfaceToWorld(const FrameFit& fit, Vec2 surface);

// Whether a surface position lies on the frame rather than on a bar.
bool insideFrame(const FrameFit& fit, Vec2 surface);

// The frame's pixels, its edges rounded to the nearest pixel boundary: the clip of drawing.
PixelRect framePixels(const FrameFit& fit);

// The strip kept free at the bottom, in whole pixels: the full width; empty when there is none.
PixelRect reservedPixels(const FrameFit& fit);

// The two letterbox bars (left and right, or top and bottom) that with framePixels and
// reservedPixels tile the surface; a bar is empty where the frame touches that edge.
std::array<PixelRect, 2> letterboxBars(const FrameFit& fit);

}  // namespace tracery::platform
