#pragma once
// The Canvas of the browser: the page's <canvas> element through its 2D context. The backing
// store follows the element's CSS size times devicePixelRatio, and the design frame is
// letterboxed into it by the same fitting the desktop uses.

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/frame_fit.h"

namespace tracery::platform {

class WebCanvas final : public Canvas {
 public:
  // Takes the page's canvas element (id "tracery") and its 2D context.
  WebCanvas();

  // Re-measures the element after a resize, rotation or zoom, resizing the backing store and
  // re-fitting the frame. Returns whether anything changed (the next frame must be drawn).
  bool refit();
  // The element's size in CSS pixels: the screen the world's cameras and pointers use.
  Vec2 cssSize() const { return css_; }
  // The frame fitted into the backing store.
  const FrameFit& fit() const { return fit_; }
  // Draws with this fitting instead (icons: a square surface), without clipping to the frame.
  void setFit(const FrameFit& fit, bool clipToFrame);

  void begin(Color background) override;
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override;
  void disc(Vec2 centre, float radius, Color color) override;
  void ring(Vec2 centre, float radius, float width, Color color) override;
  void polygon(std::span<const Vec2> points, Color color) override;
  void text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override;
  void boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override;
  void end() override;
  void reserveBottom(float share) override { reservedBottom_ = share; }
  void setClipToFrame(bool enabled) override;

  // A colour as 0xRRGGBBAA, the form the page's drawing code caches styles by.
  static std::uint32_t packColor(Color c);

 private:
  void drawText(const std::string& text, Vec2 at, float size, Color color, TextAlign align, bool bold);

  FrameFit fit_;
  Vec2 css_{1, 1};
  bool clipToFrame_ = true;
  bool customFit_ = false;  // setFit's fitting, kept by begin()
  float reservedBottom_ = 0;
  std::vector<float> points_;
};

}  // namespace tracery::platform
