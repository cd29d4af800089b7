/*
 * Draws world-space shapes on the page's 2D context. refit measures the element and derives the
 * fitting; begin clears the surface and sets the clip, the shape calls convert positions and
 * lengths to surface pixels through that fitting, and end removes the clip. Shapes with non-finite
 * positions or unusable sizes are dropped before they reach the page, so the JavaScript functions
 * do not check again.
 */
#include "platform/backends/web/web_canvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The page side's state and helpers are web/runtime.js's (trCanvas, trContext, trStyle,
// trClip...). EM_JS bodies lose their line breaks: statements end with semicolons, no line
// comments.

EM_JS(void, tr_canvas_init, (), {
  trCanvas = document.getElementById("tracery");
  trContext = trCanvas.getContext("2d", {alpha : false});
  var mark = () => {
    trDirty = 1;
    trWake();
  };
  addEventListener("resize", mark);
  addEventListener("orientationchange", mark);
  if (window.visualViewport) visualViewport.addEventListener("resize", mark);
  var watchRatio = () => {
    var q = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
    q.addEventListener("change", () => {
      mark();
      watchRatio();
    }, {once : true});
  };
  watchRatio();
});

// On entry `out` holds the last known CSS size, to compare with; on return it holds the CSS size
// and the pixel size. Unless forced, nothing is measured until an event has set trDirty, which
// spares a layout read on quiet frames. An element 400 CSS pixels wide at a ratio of 2.5 gets 1000
// pixels.
EM_JS(int, tr_canvas_measure, (double* out, int force), {
  if (!trDirty && !force) return 0;
  trDirty = 0;
  var cv = trCanvas, r = cv.getBoundingClientRect(), at = out >> 3;
  var w = Math.max(1, Math.round(r.width * devicePixelRatio));
  var h = Math.max(1, Math.round(r.height * devicePixelRatio));
  var resized = cv.width != w || cv.height != h;
  var changed = resized || HEAPF64[at] != r.width || HEAPF64[at + 1] != r.height;
  if (resized) {
    // Assigning a canvas's width or height resets its context, font and clip included, so the
    // remembered font and clip state must be forgotten too.
    cv.width = w;
    cv.height = h;
    trFont = "";
    trClipped = 0;
  }
  HEAPF64.set([ r.width, r.height, w, h ], at);
  return changed;
});

// The old clip goes before the fill and the new one comes after it, so the background also covers
// the bars around the frame.
EM_JS(void, tr_canvas_begin, (unsigned bg, int clip, int x, int y, int w, int h), {
  var cx = trContext;
  trClip(0);
  cx.setTransform(1, 0, 0, 1, 0, 0);
  cx.globalAlpha = 1;
  cx.fillStyle = trStyle(bg);
  cx.fillRect(0, 0, trCanvas.width, trCanvas.height);
  trClip(clip, x, y, w, h);
});

// Pops the clip, and pushes one of the rectangle when `clip` is set (the frame's end pops it).
EM_JS(void, tr_canvas_clip, (int clip, int x, int y, int w, int h), { trClip(clip, x, y, w, h); });

// A stroke of no length paints nothing, nor does a gradient whose ends coincide, so such a line
// becomes a dot of its width in the first colour.
EM_JS(void, tr_canvas_line, (float x0, float y0, float x1, float y1, float width, unsigned c0, unsigned c1), {
  var cx = trContext, g = trStyle(c0);
  if (x0 == x1 && y0 == y1) {
    cx.fillStyle = trCircle(x0, y0, width / 2, g);
    cx.fill();
    return;
  }
  if (c0 != c1) {
    g = cx.createLinearGradient(x0, y0, x1, y1);
    g.addColorStop(0, trStyle(c0));
    g.addColorStop(1, trStyle(c1));
  }
  cx.strokeStyle = g;
  cx.lineWidth = width;
  cx.beginPath();
  cx.moveTo(x0, y0);
  cx.lineTo(x1, y1);
  cx.stroke();
});

EM_JS(void, tr_canvas_disc, (float x, float y, float r, unsigned c), {
  trContext.fillStyle = trCircle(x, y, r, trStyle(c));
  trContext.fill();
});

EM_JS(void, tr_canvas_ring, (float x, float y, float r, float width, unsigned c), {
  trContext.strokeStyle = trCircle(x, y, r, trStyle(c));
  trContext.lineWidth = width;
  trContext.stroke();
});

// The shift turns a byte address into a float index. The first lineTo on an empty path acts as a
// moveTo, and fill closes the shape itself.
EM_JS(void, tr_canvas_polygon, (const float* xy, int n, unsigned c), {
  var cx = trContext, at = xy >> 2;
  cx.fillStyle = trStyle(c);
  cx.beginPath();
  for (var i = 0; i < n; i++) cx.lineTo(HEAPF32[at + 2 * i], HEAPF32[at + 2 * i + 1]);
  cx.fill();
});

// Sizes are rounded to a tenth of a pixel so that close ones ask for the same font: 23.96 and
// 24.04 both give 24.
EM_JS(void, tr_canvas_text, (const char* text, float x, float y, float px, unsigned c, int align, int bold), {
  var cx = trContext;
  var font = (bold ? "bold " : "") + Math.round(px * 10) / 10 +
             "px \"DejaVu Sans\", Verdana, Roboto, \"Helvetica Neue\", Arial, sans-serif";
  if (trFont != font) {
    // Reading the font back records what the context really holds, since it ignores a string it
    // cannot parse.
    cx.font = font;
    trFont = cx.font;
  }
  cx.fillStyle = trStyle(c);
  cx.textAlign = [ "left", "center", "right" ][align];
  cx.fillText(trText(text), x, y);
});

namespace tracery::platform {

namespace {

// Texts taller than this many pixels are not drawn: no screen needs them, and a huge font
// costs the browser dearly.
constexpr float kMaxTextPixels = 1024;
// A cap height is about 0.7 of the font's pixel size: capitals centre on the anchor.
constexpr float kCapHeight = 0.7f;

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool usable(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// The page side must find the canvas before refit can measure it.
WebCanvas::WebCanvas() {
  tr_canvas_init();
  refit();
}

// Channels are clamped to 0..1 and rounded, so (1, 0.5, 0, 1) packs to 0xFF8000FF.
std::uint32_t WebCanvas::packColor(Color c) {
  auto channel = [](float v) {
    if (!(v > 0)) return 0u;  // negative and NaN
    if (v >= 1) return 255u;
    return static_cast<unsigned>(std::lround(v * 255.0f));
  };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

bool WebCanvas::refit() {
  double m[4] = {css_.x, css_.y, 0, 0};
  const bool force = fit_.width == 0;  // never measured yet
  if (!tr_canvas_measure(m, force ? 1 : 0)) return false;
  css_ = {static_cast<float>(std::max(m[0], 1.0)), static_cast<float>(std::max(m[1], 1.0))};
  fit_ = fitFrame(static_cast<int>(m[2]), static_cast<int>(m[3]), reservedBottom_);
  // A changed surface discards a fitting given through setFit, which was made for the old size.
  clipToFrame_ = true;
  customFit_ = false;
  return true;
}

void WebCanvas::setFit(const FrameFit& fit, bool clipToFrame) {
  fit_ = fit;
  clipToFrame_ = clipToFrame;
  customFit_ = true;
}

void WebCanvas::begin(Color background) {
  // Fits again at each frame, so a new bottom reserve takes effect at the next begin without a
  // resize. A custom fitting is left as given.
  if (!customFit_) fit_ = fitFrame(fit_.surfaceWidth, fit_.surfaceHeight, reservedBottom_);
  const PixelRect clip = framePixels(fit_);
  tr_canvas_begin(packColor(background), clipToFrame_ ? 1 : 0, clip.x, clip.y, clip.w, clip.h);
}

// Affects the current frame alone: clipToFrame_ is untouched, and the next begin applies it again.
void WebCanvas::setClipToFrame(bool enabled) {
  const PixelRect clip = framePixels(fit_);
  tr_canvas_clip(enabled ? 1 : 0, clip.x, clip.y, clip.w, clip.h);
}

void WebCanvas::line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) {
  if (!finite(p0) || !finite(p1) || !usable(width)) return;
  const Vec2 a = worldToSurface(fit_, p0), b = worldToSurface(fit_, p1);
  tr_canvas_line(a.x, a.y, b.x, b.y, width * fit_.scale, packColor(c0), packColor(c1));
}

void WebCanvas::disc(Vec2 centre, float radius, Color color) {
  if (!finite(centre) || !usable(radius)) return;
  const Vec2 c = worldToSurface(fit_, centre);
  tr_canvas_disc(c.x, c.y, radius * fit_.scale, packColor(color));
}

void WebCanvas::ring(Vec2 centre, float radius, float width, Color color) {
  if (!finite(centre) || !usable(radius) || !usable(width)) return;
  const Vec2 c = worldToSurface(fit_, centre);
  tr_canvas_ring(c.x, c.y, radius * fit_.scale, width * fit_.scale, packColor(color));
}

void WebCanvas::polygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  points_.clear();
  for (const Vec2 p : points) {
    // One bad point drops the whole polygon, since leaving it out would draw a different shape.
    if (!finite(p)) return;
    const Vec2 s = worldToSurface(fit_, p);
    points_.push_back(s.x);
    points_.push_back(s.y);
  }
  tr_canvas_polygon(points_.data(), static_cast<int>(points.size()), packColor(color));
}

void WebCanvas::text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
  drawText(text, at, size, color, align, false);
}

void WebCanvas::boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
  drawText(text, at, size, color, align, true);
}

void WebCanvas::drawText(const std::string& text, Vec2 at, float size, Color color, TextAlign align, bool bold) {
  if (text.empty() || !finite(at) || !usable(size)) return;
  const float px = size * fit_.scale;
  // Written as a negation so that NaN is refused along with sizes below one pixel.
  if (!(px >= 1) || px > kMaxTextPixels) return;
  const Vec2 p = worldToSurface(fit_, at);
  const int a = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 1 : 2;
  // The page draws from the baseline and surface y runs down, so the baseline goes half a cap
  // height below the anchor: 7 pixels for a 20-pixel font.
  tr_canvas_text(text.c_str(), p.x, p.y + px * kCapHeight / 2, px, packColor(color), a, bold ? 1 : 0);
}

// Leaves no clip on the context between frames.
void WebCanvas::end() { tr_canvas_clip(0, 0, 0, 0, 0); }

}  // namespace tracery::platform
