/*
 * Turns canvas calls given in world coordinates into cairo drawing on one image surface, through
 * the fit computed once in the constructor. A frame runs from begin(), which repaints the
 * background and sets the clip, through the shape and text calls to end(), which makes the pixels
 * readable. Shapes with non-finite or non-positive measures are dropped before they touch the
 * shared cairo context. Text takes a longer path: drawText() picks a whole pixel size, font()
 * opens that size, mask() renders the string, and both results stay cached until the destructor.
 */
#include "cairo_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace tracery::platform {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A channel as the desktop canvas quantises it, so both draw the same 8-bit colours.
double channel(float v) {
  // std::clamp lets NaN through and lround has no defined result for it, so non-finite channels
  // become 0. Otherwise 0.06 gives 15.3, rounds to 15 and returns 15/255.
  if (!std::isfinite(v)) return 0;
  return std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0;
}

void source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, channel(c.r), channel(c.g), channel(c.b), channel(c.a)); }

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

CairoCanvas::CairoCanvas(int width, int height, cairo_antialias_t aa) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // cairo_create on a failed surface returns a context in an error state, so this one check covers
  // both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot make the surface");
  cairo_set_antialias(cr_, aa);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  // A failed start leaves shapes working and makes font() return null, so texts are skipped.
  ttfReady_ = TTF_Init() == 0;
  fit_ = fitFrame(width, height);
}

CairoCanvas::~CairoCanvas() {
  // Failed renders and failed font opens stay in the maps as null entries, hence the checks. Fonts
  // have to be closed before TTF_Quit.
  for (auto& [key, m] : masks_) {
    if (m.alpha != nullptr) cairo_surface_destroy(m.alpha);
  }
  for (auto& [key, f] : fonts_) {
    if (f.font != nullptr) TTF_CloseFont(f.font);
  }
  if (ttfReady_) TTF_Quit();
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void CairoCanvas::begin(Color background) {
  // The previous frame's clip would confine the paint to the frame rectangle. SOURCE replaces old
  // pixels instead of blending over them, and OVER is restored for the shapes.
  cairo_reset_clip(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  source(cr_, background);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  const PixelRect f = framePixels(fit_);
  cairo_rectangle(cr_, f.x, f.y, f.w, f.h);
  cairo_clip(cr_);
}

void CairoCanvas::line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) {
  if (!finite(p0) || !finite(p1) || !std::isfinite(width) || !(width > 0)) return;
  const Vec2 a = worldToSurface(fit_, p0), b = worldToSurface(fit_, p1);
  cairo_pattern_t* gradient = nullptr;
  // Coinciding ends give a gradient no direction, so c0 is used alone; the round cap still makes
  // such a line a dot.
  if (c0 == c1 || (a.x == b.x && a.y == b.y)) {
    source(cr_, c0);
  } else {
    gradient = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);  // padded past the ends: the caps
    cairo_pattern_add_color_stop_rgba(gradient, 0, channel(c0.r), channel(c0.g), channel(c0.b), channel(c0.a));
    cairo_pattern_add_color_stop_rgba(gradient, 1, channel(c1.r), channel(c1.g), channel(c1.b), channel(c1.a));
    cairo_set_source(cr_, gradient);
  }
  cairo_set_line_width(cr_, width * fit_.scale);
  cairo_move_to(cr_, a.x, a.y);
  cairo_line_to(cr_, b.x, b.y);
  cairo_stroke(cr_);
  // The context holds its own reference to the pattern, so this releases only the one from its
  // creation.
  if (gradient != nullptr) cairo_pattern_destroy(gradient);
}

void CairoCanvas::disc(Vec2 centre, float radius, Color color) {
  if (!finite(centre) || !std::isfinite(radius) || !(radius > 0)) return;
  const Vec2 c = worldToSurface(fit_, centre);
  source(cr_, color);
  // Without a current point, cairo_arc adds no line leading to the start of the circle.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, c.x, c.y, radius * fit_.scale, 0, 2 * std::numbers::pi);
  cairo_fill(cr_);
}

void CairoCanvas::ring(Vec2 centre, float radius, float width, Color color) {
  if (!finite(centre) || !std::isfinite(radius) || !std::isfinite(width) || !(radius > 0) || !(width > 0)) return;
  const Vec2 c = worldToSurface(fit_, centre);
  source(cr_, color);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, c.x, c.y, radius * fit_.scale, 0, 2 * std::numbers::pi);
  // The stroke is centred on the radius: radius 0.14 with width 0.025 covers 0.1275 to 0.1525.
  cairo_set_line_width(cr_, width * fit_.scale);
  cairo_stroke(cr_);
}

void CairoCanvas::polygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  // All points are checked before any is added, since returning midway would leave a partial path
  // for the next shape.
  for (const Vec2 p : points) {
    if (!finite(p)) return;
  }
  source(cr_, color);
  for (const Vec2 p : points) {
    const Vec2 s = worldToSurface(fit_, p);
    cairo_line_to(cr_, s.x, s.y);
  }
  cairo_close_path(cr_);
  cairo_fill(cr_);
}

void CairoCanvas::text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
  drawText(text, at, size, color, align, false);
}

void CairoCanvas::boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
  drawText(text, at, size, color, align, true);
}

void CairoCanvas::drawText(const std::string& text, Vec2 at, float size, Color color, TextAlign align, bool bold) {
  if (text.empty() || !finite(at) || !std::isfinite(size) || !(size > 0)) return;
  const double pixels = static_cast<double>(size) * fit_.scale;
  if (!(pixels >= 1) || pixels > 1024) return;
  const int pixelSize = static_cast<int>(std::lround(pixels));
  const Font* f = font(bold, pixelSize);
  const Mask* m = f != nullptr ? mask(text, bold, pixelSize) : nullptr;
  if (m == nullptr) return;
  // Placed as the desktop canvas places it: capitals centred on the anchor, whole pixels.
  const Vec2 p = worldToSurface(fit_, at);
  float left = p.x;
  if (align == TextAlign::Center) left -= m->width / 2.0f;
  if (align == TextAlign::Right) left -= static_cast<float>(m->width);
  // Puts the middle of the capitals at p.y. With p.y 100, capHeight 14 and ascent 19, top is 88,
  // the baseline 107, and capitals span 93 to 107.
  const float top = p.y + f->capHeight / 2.0f - static_cast<float>(f->ascent);
  source(cr_, color);
  cairo_mask_surface(cr_, m->alpha, std::floor(left + 0.5f), std::floor(top + 0.5f));
}

void CairoCanvas::end() { cairo_surface_flush(surface_); }

const CairoCanvas::Font* CairoCanvas::font(bool bold, int pixelSize) {
  if (!ttfReady_) return nullptr;
  // A failed open is cached too, so it is not retried on each draw. Map entries never move, which
  // keeps returned pointers valid.
  auto [it, added] = fonts_.try_emplace({bold, pixelSize});
  if (added) {
    Font& f = it->second;
    f.font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (f.font != nullptr) {
      f.ascent = TTF_FontAscent(f.font);
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      // The top of 'H' above the baseline is the capital height; the fallback gives 15 for size
      // 20.
      f.capHeight = TTF_GlyphMetrics32(f.font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                        ? maxy
                        : static_cast<int>(std::lround(pixelSize * 0.73));
    }
  }
  return it->second.font != nullptr ? &it->second : nullptr;
}

// font() must have succeeded for the same weight and size first, because the lookup below throws
// on a missing key.
const CairoCanvas::Mask* CairoCanvas::mask(const std::string& text, bool bold, int pixelSize) {
  auto [it, added] = masks_.try_emplace({text, bold, pixelSize});
  if (added) {
    Mask& m = it->second;
    SDL_Surface* white = TTF_RenderUTF8_Blended(fonts_.at({bold, pixelSize}).font, text.c_str(), {255, 255, 255, 255});
    SDL_Surface* argb = white != nullptr ? SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb != nullptr) {
      m.width = argb->w;
      m.height = argb->h;
      m.alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, m.width, m.height);
      auto* out = cairo_image_surface_get_data(m.alpha);
      const int stride = cairo_image_surface_get_stride(m.alpha);
      for (int y = 0; y < m.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        // The text is rendered white, so only the top alpha byte carries coverage. Rows step by
        // stride, which may exceed the width.
        for (int x = 0; x < m.width; ++x) out[y * stride + x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      // Cairo must be told that the pixels were written behind its back.
      cairo_surface_mark_dirty(m.alpha);
    }
    if (argb != nullptr) SDL_FreeSurface(argb);
    if (white != nullptr) SDL_FreeSurface(white);
  }
  return it->second.alpha != nullptr ? &it->second : nullptr;
}

}  // namespace tracery::platform
