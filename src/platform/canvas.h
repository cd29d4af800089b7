#pragma once
// What a backend draws with: a few primitives in world units. The backend maps the
// design frame (-2.4, -4)-(2.4, 4) into its surface, letterboxed and uniformly scaled above
// any strip kept free at the bottom (fitFrame), and clips drawing to the frame unless told.

#include <span>
#include <string>

#include "platform/math.h"

namespace tracery::platform {

enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Starts a frame, filling the whole surface (bars included) with `background`.
  virtual void begin(Color background) = 0;
  // A thick line with round caps, coloured `c0` at `p0` shading to `c1` at `p1`.
  virtual void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) = 0;
  // A filled disc.
  virtual void disc(Vec2 centre, float radius, Color color) = 0;
  // A ring: the band between radius - width/2 and radius + width/2.
  virtual void ring(Vec2 centre, float radius, float width, Color color) = 0;
  // A filled simple polygon (convex or not), points in order.
  virtual void polygon(std::span<const Vec2> points, Color color) = 0;
  // A text of `size` world units (cap-to-baseline about 0.7 of it), its baseline's
  // anchor at `at` per `align`, vertically centred on `at`.
  virtual void text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) = 0;
  // text() in a bold face; a canvas without one draws the regular face.
  virtual void boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
    this->text(text, at, size, color, align);
  }
  // Ends the frame and presents it.
  virtual void end() = 0;
  // Keeps the bottom `share` of the surface's height free (a banner's strip) from the next
  // begin() on: the frame is fitted above it.
  virtual void reserveBottom(float /*share*/) {}
  // Whether what follows is clipped to the frame (the default at begin()) or may reach the
  // whole surface (the advert overlays: the banner's strip lies outside the frame).
  virtual void setClipToFrame(bool /*enabled*/) {}
};

}  // namespace tracery::platform
