#include "platform/backends/web/web_canvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The page side keeps its state on Module.trc: the element, its context, a cache of CSS
// colour strings by packed colour, and whether the element may have changed size.
// (EM_JS bodies lose their line breaks: statements end with semicolons, no line comments.)

EM_JS(void, tr_canvas_init, (), {
  var cv = document.getElementById("tracery");
  var cx = cv.getContext("2d", {alpha : false});
  var trc = {cv : cv, cx : cx, styles : new Map(), font : "", dirty : true, clipped : false};
  Module.trc = trc;
  var mark = function() {
    trc.dirty = true;
    if (Module.trWake) Module.trWake();
  };
  window.addEventListener("resize", mark);
  window.addEventListener("orientationchange", mark);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", mark);
  var watchRatio = function() {
    if (!window.matchMedia) return;
    var q = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    var onChange = function() {
      q.removeEventListener("change", onChange);
      mark();
      watchRatio();
    };
    q.addEventListener("change", onChange);
  };
  watchRatio();
});

EM_JS(int, tr_canvas_measure, (double* out, int force), {
  var trc = Module.trc;
  if (!trc.dirty && !force) return 0;
  trc.dirty = false;
  var r = trc.cv.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  var w = Math.max(1, Math.round(r.width * ratio));
  var h = Math.max(1, Math.round(r.height * ratio));
  var changed = trc.cv.width !== w || trc.cv.height !== h || HEAPF64[out >> 3] !== r.width ||
                HEAPF64[(out >> 3) + 1] !== r.height;
  if (trc.cv.width !== w || trc.cv.height !== h) {
    trc.cv.width = w;
    trc.cv.height = h;
    trc.font = "";
    trc.clipped = false;
  }
  HEAPF64[out >> 3] = r.width;
  HEAPF64[(out >> 3) + 1] = r.height;
  HEAPF64[(out >> 3) + 2] = w;
  HEAPF64[(out >> 3) + 3] = h;
  return changed ? 1 : 0;
});

EM_JS(void, tr_canvas_begin, (unsigned bg, int clip, int x, int y, int w, int h), {
  var trc = Module.trc;
  var cx = trc.cx;
  if (trc.clipped) cx.restore();
  trc.clipped = false;
  cx.setTransform(1, 0, 0, 1, 0, 0);
  cx.globalAlpha = 1;
  cx.fillStyle = Module.trStyle(bg);
  cx.fillRect(0, 0, trc.cv.width, trc.cv.height);
  Module.trClip(clip, x, y, w, h);
});

EM_JS(void, tr_canvas_clip, (int clip, int x, int y, int w, int h), { Module.trClip(clip, x, y, w, h); });

EM_JS(void, tr_canvas_end, (), {
  var trc = Module.trc;
  if (trc.clipped) trc.cx.restore();
  trc.clipped = false;
});

EM_JS(void, tr_canvas_styles, (), {
  Module.trClip = function(clip, x, y, w, h) {
    var trc = Module.trc;
    var cx = trc.cx;
    if (trc.clipped) cx.restore();
    trc.clipped = !!clip;
    if (clip) {
      cx.save();
      cx.beginPath();
      cx.rect(x, y, w, h);
      cx.clip();
    }
    cx.lineCap = "round";
    cx.lineJoin = "round";
    cx.textBaseline = "alphabetic";
    trc.font = "";
  };
  Module.trStyle = function(c) {
    var styles = Module.trc.styles;
    var s = styles.get(c);
    if (s === undefined) {
      s = "rgba(" + (c >>> 24) + "," + ((c >>> 16) & 255) + "," + ((c >>> 8) & 255) + "," + ((c & 255) / 255) + ")";
      if (styles.size > 4096) styles.clear();
      styles.set(c, s);
    }
    return s;
  };
});

EM_JS(void, tr_canvas_line, (float x0, float y0, float x1, float y1, float width, unsigned c0, unsigned c1), {
  var cx = Module.trc.cx;
  if (x0 === x1 && y0 === y1) {
    cx.fillStyle = Module.trStyle(c0);
    cx.beginPath();
    cx.arc(x0, y0, width / 2, 0, 2 * Math.PI);
    cx.fill();
    return;
  }
  if (c0 === c1) {
    cx.strokeStyle = Module.trStyle(c0);
  } else {
    var g = cx.createLinearGradient(x0, y0, x1, y1);
    g.addColorStop(0, Module.trStyle(c0));
    g.addColorStop(1, Module.trStyle(c1));
    cx.strokeStyle = g;
  }
  cx.lineWidth = width;
  cx.beginPath();
  cx.moveTo(x0, y0);
  cx.lineTo(x1, y1);
  cx.stroke();
});

EM_JS(void, tr_canvas_disc, (float x, float y, float r, unsigned c), {
  var cx = Module.trc.cx;
  cx.fillStyle = Module.trStyle(c);
  cx.beginPath();
  cx.arc(x, y, r, 0, 2 * Math.PI);
  cx.fill();
});

EM_JS(void, tr_canvas_ring, (float x, float y, float r, float width, unsigned c), {
  var cx = Module.trc.cx;
  cx.strokeStyle = Module.trStyle(c);
  cx.lineWidth = width;
  cx.beginPath();
  cx.arc(x, y, r, 0, 2 * Math.PI);
  cx.stroke();
});

EM_JS(void, tr_canvas_polygon, (const float* xy, int n, unsigned c), {
  var cx = Module.trc.cx;
  var at = xy >> 2;
  cx.fillStyle = Module.trStyle(c);
  cx.beginPath();
  cx.moveTo(HEAPF32[at], HEAPF32[at + 1]);
  for (var i = 1; i < n; i++) cx.lineTo(HEAPF32[at + 2 * i], HEAPF32[at + 2 * i + 1]);
  cx.closePath();
  cx.fill();
});

EM_JS(void, tr_canvas_text, (const char* text, float x, float y, float px, unsigned c, int align, int bold), {
  var trc = Module.trc;
  var cx = trc.cx;
  var font = (bold ? "bold " : "") + Math.round(px * 10) / 10 +
             "px \"DejaVu Sans\", Verdana, Roboto, \"Helvetica Neue\", Arial, sans-serif";
  if (trc.font !== font) {
    cx.font = font;
    trc.font = cx.font;
  }
  cx.fillStyle = Module.trStyle(c);
  cx.textAlign = align === 0 ? "left" : align === 1 ? "center" : "right";
  cx.fillText(UTF8ToString(text), x, y);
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

WebCanvas::WebCanvas() {
  tr_canvas_init();
  tr_canvas_styles();
  refit();
}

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
  if (!customFit_) fit_ = fitFrame(fit_.surfaceWidth, fit_.surfaceHeight, reservedBottom_);
  const PixelRect clip = framePixels(fit_);
  tr_canvas_begin(packColor(background), clipToFrame_ ? 1 : 0, clip.x, clip.y, clip.w, clip.h);
}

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
  if (!(px >= 1) || px > kMaxTextPixels) return;
  const Vec2 p = worldToSurface(fit_, at);
  const int a = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 1 : 2;
  tr_canvas_text(text.c_str(), p.x, p.y + px * kCapHeight / 2, px, packColor(color), a, bold ? 1 : 0);
}

void WebCanvas::end() { tr_canvas_end(); }

}  // namespace tracery::platform
