#pragma once
// A Canvas drawn by cairo into an image surface, for weighing the library against the
// desktop canvas's own software path on the same frames: antialiased round-capped strokes,
// fills and circles by cairo, texts as the same SDL_ttf coverage masks the desktop canvas
// blends, painted through cairo_mask_surface.

#include <cairo.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/canvas.h"
#include "platform/frame_fit.h"

typedef struct _TTF_Font TTF_Font;

namespace tracery::platform {

class CairoCanvas final : public Canvas {
 public:
  // Draws into a new width x height ARGB32 image surface with cairo's antialias mode `aa`.
  CairoCanvas(int width, int height, cairo_antialias_t aa = CAIRO_ANTIALIAS_DEFAULT);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void begin(Color background) override;
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override;
  void disc(Vec2 centre, float radius, Color color) override;
  void ring(Vec2 centre, float radius, float width, Color color) override;
  void polygon(std::span<const Vec2> points, Color color) override;
  void text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override;
  void boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override;
  void end() override;

  // Where the frame lies on the surface.
  const FrameFit& fit() const { return fit_; }
  // The drawn pixels (premultiplied ARGB32; the background is opaque, so straight too).
  cairo_surface_t* surface() const { return surface_; }

 private:
  struct Font {
    TTF_Font* font = nullptr;
    int ascent = 0, capHeight = 0;
  };
  struct Mask {
    cairo_surface_t* alpha = nullptr;  // A8
    int width = 0, height = 0;
  };
  void drawText(const std::string& text, Vec2 at, float size, Color color, TextAlign align, bool bold);
  const Font* font(bool bold, int pixelSize);
  const Mask* mask(const std::string& text, bool bold, int pixelSize);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  FrameFit fit_;
  bool ttfReady_ = false;
  std::map<std::pair<bool, int>, Font> fonts_;
  std::map<std::tuple<std::string, bool, int>, Mask> masks_;
};

}  // namespace tracery::platform
