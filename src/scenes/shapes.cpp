#include "scenes/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>

#include "board/game_clock.h"
#include "board/line_colors.h"
#include "platform/assert.h"
#include "platform/canvas.h"
#include "platform/frame_fit.h"
#include "platform/shape_library.h"
#include "scenes/theme.h"

namespace tracery {

using platform::Canvas;
using platform::Color;
using platform::LinePlacement;
using platform::ShapeLibrary;
using platform::ShapePlacement;
using platform::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A line of one colour from end to end: one call where most lines would copy the colour twice.
void solidLine(Canvas& c, const Vec2& p0, const Vec2& p1, float width, const Color& color) {
  c.line(p0, p1, width, color, color);
}

// A shape's own frame: offsets in world units along the shape's (turned) axes.
class Local {
 public:
  explicit Local(const ShapePlacement& p) : p_(p) {
    const float r = p.rotation * kPi / 180.0f;
    cos_ = p.rotation == 0 ? 1.0f : std::cos(r);
    sin_ = p.rotation == 0 ? 0.0f : std::sin(r);
  }
  // The world point at offset (x, y) from the box centre.
  Vec2 at(float x, float y) const { return {p_.centre.x + x * cos_ - y * sin_, p_.centre.y + x * sin_ + y * cos_}; }
  float width() const { return std::fabs(p_.size.x); }
  float height() const { return std::fabs(p_.size.y); }
  // The smaller side.
  float side() const { return std::min(width(), height()); }
  Color tint() const { return p_.tint; }

 private:
  const ShapePlacement& p_;
  float cos_ = 1, sin_ = 0;
};

// A rounded rectangle centred at (cx, cy) of the local frame, corners of radius r.
void roundedRect(Canvas& c, const Local& l, float cx, float cy, float halfW, float halfH, float r, Color color) {
  if (halfW <= 0 || halfH <= 0 || color.a <= 0) return;
  r = std::clamp(r, 0.0f, std::min(halfW, halfH));
  constexpr int kSteps = 7;  // segments per quarter circle
  std::array<Vec2, 4 * (kSteps + 1)> points;
  std::size_t n = 0;
  const std::array<Vec2, 4> centres{Vec2{cx + halfW - r, cy + halfH - r}, Vec2{cx - halfW + r, cy + halfH - r},
                                    Vec2{cx - halfW + r, cy - halfH + r}, Vec2{cx + halfW - r, cy - halfH + r}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      const float a = (static_cast<float>(corner) + static_cast<float>(i) / kSteps) * kPi / 2;
      const Vec2 k = centres[static_cast<std::size_t>(corner)];
      points[n++] = l.at(k.x + r * std::cos(a), k.y + r * std::sin(a));
    }
  }
  c.polygon(points, color);
}

// A filled polygon of local points (at most 10) with a dark outline `outline` wide around it,
// so it stands out on a line of its own colour.
void outlinedPolygon(Canvas& c, const Local& l, std::span<const Vec2> local, float outline, Color fill) {
  std::array<Vec2, 10> buffer;
  const std::size_t n = local.size();
  TRACERY_ASSERT(n <= buffer.size(), "an outlined polygon of more points than its buffer holds");
  for (std::size_t i = 0; i < n; ++i) buffer[i] = l.at(local[i].x, local[i].y);
  const std::span<const Vec2> world(buffer.data(), n);
  for (std::size_t i = 0; i < n; ++i) {
    solidLine(c, world[i], world[(i + 1) % n], outline * 2, theme::kBackground);
  }
  c.polygon(world, theme::kBackground);
  c.polygon(world, fill);
}

// ---- shapes drawn from a table ----

// A constant of a shape's table, kept in thousandths: q / 1000.0f is the float nearest the
// decimal, the very value its literal has, and a table of them is half the size of floats.
void notInThousandths() {}  // not constexpr: a table constant with a finer decimal stops the build
struct Milli {
  std::int16_t q = 0;
  constexpr Milli() = default;
  constexpr Milli(float v) : q(static_cast<std::int16_t>(v < 0 ? v * 1000 - 0.5f : v * 1000 + 0.5f)) {
    if (static_cast<float>(q) / 1000.0f != v) notInThousandths();
  }
  operator float() const { return static_cast<float>(q) / 1000.0f; }
};

// One disc, ring or line of a shape drawn from a table: offsets and lengths in the shape's Unit,
// the colour the tint or a theme colour, its alpha scaled.
struct Mark {
  enum Kind : std::uint8_t { Disc, Ring, Line };
  Kind kind;
  std::uint8_t paint;  // 0: the tint; otherwise kPaints[paint]
  bool centred;        // a disc or ring on the box centre itself
  Milli alpha;         // scales the paint's alpha; kByTint scales it by the tint's alpha
  Milli x0, y0;        // where it is drawn (a line's first end)
  Milli x1, y1;        // a line's other end
  Milli size;          // the radius of a disc or ring, the width of a line
  Milli band;          // the width of a ring's band
};
constexpr float kByTint = -1;
enum Paint : std::uint8_t { kTint, kDark, kTileFill, kShadow, kEdge, kKnob, kSurface };
constexpr Color kPaints[] = {{},
                             theme::kBackground,
                             theme::kTileColor,
                             theme::kShadowColor,
                             theme::kEdgeColor,
                             theme::kKnobColor,
                             theme::kSurfaceColor};

// A rounded rectangle of a shape, centred on the box's middle line: its centre `dy` heights
// above the box centre, its half sizes half the box's grown by `growW` and `growH` heights, its
// corners `corner` times the smaller side (then times `cornerScale`), or round ends when
// `corner` is kPill.
struct Plate {
  std::uint8_t paint;
  Milli alpha;
  Milli dy;
  Milli growW, growH;
  Milli corner, cornerScale = 1.0f;
};
constexpr float kPill = -1;

// What the marks' offsets and lengths are multiples of.
enum class Unit : std::uint8_t { Side, HalfSide, Width, Height };

// A shape of plates drawn first, then marks.
struct MarkShape {
  Unit unit;
  std::span<const Mark> marks;
  std::span<const Plate> plates = {};
};

// The colour of `paint` with its alpha scaled by `alpha` (kByTint: by the tint's).
Color paintOf(const ShapePlacement& p, std::uint8_t paint, float alpha) {
  return withAlpha(paint == kTint ? p.tint : kPaints[paint], alpha == kByTint ? p.tint.a : alpha);
}

// Draws `shape` in the placement's box: its plates, then its marks.
void drawMarks(Canvas& c, const ShapePlacement& p, const MarkShape& shape) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  for (const Plate& k : shape.plates) {
    const Color color = paintOf(p, k.paint, k.alpha);
    // A pill's corner is clamped to the smaller half size: its ends are round.
    const float r = k.corner == kPill ? std::numeric_limits<float>::infinity()
                                      : std::min(w, h) * k.corner * k.cornerScale;
    roundedRect(c, l, 0, h * k.dy, w / 2 + h * k.growW, h / 2 + h * k.growH, r, color);
  }
  const float u = shape.unit == Unit::Height  ? h
                  : shape.unit == Unit::Width   ? w
                  : shape.unit == Unit::HalfSide ? l.side() / 2
                                                 : l.side();
  for (const Mark& m : shape.marks) {
    const Color color = paintOf(p, m.paint, m.alpha);
    const Vec2 at = m.centred ? p.centre : l.at(u * m.x0, u * m.y0);
    if (m.kind == Mark::Disc) {
      c.disc(at, u * m.size, color);
    } else if (m.kind == Mark::Ring) {
      c.ring(at, u * m.size, u * m.band, color);
    } else {
      solidLine(c, at, l.at(u * m.x1, u * m.y1), u * m.size, color);
    }
  }
}

// A disc or ring on the centre, a disc or a line off it.
constexpr Mark centreDisc(float radius, std::uint8_t paint, float alpha = 1) {
  return {Mark::Disc, paint, true, alpha, 0, 0, 0, 0, radius, 0};
}
constexpr Mark centreRing(float radius, float band, std::uint8_t paint, float alpha = 1) {
  return {Mark::Ring, paint, true, alpha, 0, 0, 0, 0, radius, band};
}
constexpr Mark disc(float x, float y, float radius, std::uint8_t paint, float alpha = 1) {
  return {Mark::Disc, paint, false, alpha, x, y, 0, 0, radius, 0};
}
constexpr Mark ring(float x, float y, float radius, float band, std::uint8_t paint, float alpha = 1) {
  return {Mark::Ring, paint, false, alpha, x, y, 0, 0, radius, band};
}
constexpr Mark line(float x0, float y0, float x1, float y1, float width, std::uint8_t paint, float alpha = 1) {
  return {Mark::Line, paint, false, alpha, x0, y0, x1, y1, width, 0};
}

// A point: a dark base that hides the ends of the lines under it, a ring and a centre dot.
constexpr Mark kPointMarks[] = {centreDisc(1, kDark), centreRing(0.74f, 0.24f, kTint), centreDisc(0.34f, kTint)};
constexpr MarkShape kPoint{Unit::HalfSide, kPointMarks};

// The tracer tip: a bright dot in a soft halo.
constexpr Mark kTipMarks[] = {centreDisc(2.1f, kTint, 0.06f), centreDisc(1.55f, kTint, 0.10f),
                              centreDisc(1.1f, kTint, 0.20f), centreDisc(0.62f, kTint)};
constexpr MarkShape kTip{Unit::HalfSide, kTipMarks};

// A pulse round a point: a ring whose width follows its size, tinted (its alpha fades it).
constexpr Mark kRingMarks[] = {centreRing(0.86f, 0.2f, kTint)};
constexpr MarkShape kRing{Unit::HalfSide, kRingMarks};

// A dot of the page indicator.
constexpr Mark kDotMarks[] = {centreDisc(1, kTint)};
constexpr MarkShape kDot{Unit::HalfSide, kDotMarks};

// A chevron pointing along +x, on a dark outline so it reads over the line it runs along.
constexpr Mark kChevronMarks[] = {
    line(-0.25f, 0.4f, 0.25f, 0, 0.42f, kDark, kByTint), line(0.25f, 0, -0.25f, -0.4f, 0.42f, kDark, kByTint),
    line(-0.25f, 0.4f, 0.25f, 0, 0.22f, kTint), line(0.25f, 0, -0.25f, -0.4f, 0.22f, kTint)};
constexpr MarkShape kChevron{Unit::Side, kChevronMarks};

// A hand pressing with its forefinger at the box centre: a ring where it presses, the finger
// reaching up from the palm (0.42, -0.82) below to the right through the knuckle (0.2, -0.5),
// all on a dark outline.
constexpr Mark kFingerMarks[] = {ring(0, 0, 0.2f, 0.05f, kTint, 0.7f),           // where it presses
                                 line(0, 0, 0.2f, -0.5f, 0.26f, kDark, 0.85f),    // the outline
                                 disc(0.42f, -0.82f, 0.36f, kDark, 0.85f),
                                 line(0, 0, 0.2f, -0.5f, 0.18f, kTint),           // the finger
                                 line(0.2f, -0.5f, 0.42f, -0.82f, 0.3f, kTint),
                                 disc(0.42f, -0.82f, 0.3f, kTint)};               // the palm
constexpr MarkShape kFinger{Unit::Side, kFingerMarks};

// A passed level's tick: a dark check on a round badge.
constexpr Mark kTickMarks[] = {centreDisc(0.5f, kTileFill), centreDisc(0.42f, kTint),
                               line(-0.2f, 0.0f, -0.06f, -0.15f, 0.1f, kDark),
                               line(-0.06f, -0.15f, 0.21f, 0.15f, 0.1f, kDark)};
constexpr MarkShape kTick{Unit::Side, kTickMarks};

// A glow round a button: two soft rounded bands, the tint's alpha setting its strength.
constexpr Plate kHaloPlates[] = {{kTint, 0.35f, 0, 0, 0, kPill}, {kTint, 0.5f, 0, -0.06f, -0.06f, kPill}};
constexpr MarkShape kHalo{Unit::Side, {}, kHaloPlates};

// A pill-shaped button (its shadow fades with it).
constexpr Plate kButtonPlates[] = {{kShadow, kByTint, -0.06f, 0, 0, kPill}, {kTint, 1, 0, 0, 0, kPill}};
constexpr MarkShape kButton{Unit::Side, {}, kButtonPlates};

// A level tile: a rounded square with a thin edge.
constexpr Plate kTilePlates[] = {{kShadow, 1, -0.04f, 0, 0, 0.2f},
                                 {kEdge, 1, 0, 0, 0, 0.2f},
                                 {kTint, 1, 0, -0.02f, -0.02f, 0.2f, 0.92f}};
constexpr MarkShape kTile{Unit::Side, {}, kTilePlates};

// The clock's face and rim, the hub of its short hand (in the hand's widths), a lock's keyhole.
constexpr Mark kClockRimMarks[] = {centreDisc(1, kSurface), centreRing(0.93f, 0.08f, kTint)};
constexpr MarkShape kClockRim{Unit::HalfSide, kClockRimMarks};
constexpr Mark kHubMarks[] = {centreDisc(0.85f, kTint), centreDisc(0.3f, kSurface)};
constexpr MarkShape kHub{Unit::Width, kHubMarks};
constexpr Mark kKeyholeMarks[] = {disc(0, -0.17f, 0.065f, kTileFill), line(0, -0.17f, 0, -0.3f, 0.06f, kTileFill)};
constexpr MarkShape kKeyhole{Unit::Side, kKeyholeMarks};

// A page arrow: a pill with a chevron pointing left or right, in heights; dimmed, both fade.
constexpr Mark kArrowLeftMarks[] = {line(0.1f, 0.2f, -0.1f, 0, 0.1f, kKnob, kByTint),
                                    line(-0.1f, 0, 0.1f, -0.2f, 0.1f, kKnob, kByTint)};
constexpr MarkShape kArrowLeft{Unit::Height, kArrowLeftMarks, kButtonPlates};
constexpr Mark kArrowRightMarks[] = {line(-0.1f, 0.2f, 0.1f, 0, 0.1f, kKnob, kByTint),
                                     line(0.1f, 0, -0.1f, -0.2f, 0.1f, kKnob, kByTint)};
constexpr MarkShape kArrowRight{Unit::Height, kArrowRightMarks, kButtonPlates};

// The drawing function of a table's shape (the library keeps plain function pointers).
template <const MarkShape& S>
void drawMarked(Canvas& c, const ShapePlacement& p) {
  drawMarks(c, p, S);
}

// ---- the board ----

// The one-way arrow: an arrowhead along +x on a dark outline wide enough that it reads on its
// own line's colour and over any line that crosses it.
void drawArrow(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  const std::array<Vec2, 4> head{Vec2{0.5f * w, 0}, Vec2{-0.5f * w, 0.5f * h}, Vec2{-0.22f * w, 0},
                                 Vec2{-0.5f * w, -0.5f * h}};
  outlinedPolygon(c, l, head, theme::kArrowOutline * l.side() / theme::kArrowSize.y, l.tint());
}

// Whether both ends of a line are in the line colour `kind`.
bool bothEnds(const LinePlacement& lp, const Color& kind) {
  return colorsEqual(lp.c0, kind) && colorsEqual(lp.c1, kind);
}

// A board line by its state: two rails while it needs two passes, a plain stroke while it
// needs one, a thinner core in a glow once done. Colour stays the state; the form repeats it.
// The placement's line `width` wide, the alpha of both ends' colours scaled by `alpha`.
void lineOf(Canvas& c, const LinePlacement& lp, float width, float alpha) {
  c.line(lp.p0, lp.p1, width, withAlpha(lp.c0, alpha), withAlpha(lp.c1, alpha));
}

void drawBoardLine(Canvas& c, const LinePlacement& lp) {
  const float w = lp.width;
  if (!(w > 0) || (lp.c0.a <= 0 && lp.c1.a <= 0)) return;
  if (bothEnds(lp, kLineRed)) {
    lineOf(c, lp, w * theme::kDoubleLineWidth, 1);
    solidLine(c, lp.p0, lp.p1, w * theme::kDoubleLineGap, theme::kBackground);
  } else if (bothEnds(lp, kLineYellow)) {
    // The glow: translucent passes, widest first, so it fades out in steps.
    for (int i = 0; i < theme::kDoneGlowPasses; ++i) {
      const float t = static_cast<float>(i) / theme::kDoneGlowPasses;
      const float glow = theme::kDoneLineGlow + (theme::kDoneLineCore - theme::kDoneLineGlow) * t;
      lineOf(c, lp, w * glow, theme::kDoneGlowAlpha);
    }
    lineOf(c, lp, w * theme::kDoneLineCore, 1);
  } else {
    lineOf(c, lp, w, 1);
  }
}

// ---- stroke help ----

// ---- lessons ----

// The whole frame dimmed by `scrim`, under a card or panel.
void dimFrame(Canvas& c, const Color& scrim) {
  const std::array<Vec2, 4> frame{Vec2{platform::kFrameLeft, platform::kFrameTop},
                                  Vec2{platform::kFrameRight, platform::kFrameTop},
                                  Vec2{platform::kFrameRight, platform::kFrameBottom},
                                  Vec2{platform::kFrameLeft, platform::kFrameBottom}};
  c.polygon(frame, scrim);
}

// A rounded card filling the box, corners `corner` times its smaller side: a shadow below, a
// thin edge, the face.
constexpr Plate kCardPlates[] = {{kShadow, 1, -0.02f, 0.01f, 0.01f, 0.08f},
                                 {kEdge, 1, 0, 0.006f, 0.006f, 0.08f},
                                 {kTint, 1, 0, 0, 0, 0.08f}};
constexpr MarkShape kCard{Unit::Side, {}, kCardPlates};
constexpr Plate kPanelPlates[] = {{kShadow, 1, -0.02f, 0.01f, 0.01f, 0.09f},
                                  {kEdge, 1, 0, 0.006f, 0.006f, 0.09f},
                                  {kTint, 1, 0, 0, 0, 0.09f}};
constexpr MarkShape kPanel{Unit::Side, {}, kPanelPlates};

// A lesson's card: the whole frame dimmed, a rounded card with a thin edge on it.
void drawCard(Canvas& c, const ShapePlacement& p) {
  dimFrame(c, theme::kScrimColor);
  drawMarks(c, p, kCard);
}

// ---- the level clock ----

void drawClockFace(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float r = l.side() / 2;
  drawMarks(c, p, kClockRim);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    const float s = std::sin(a), co = std::cos(a);
    if (i % 3 == 0) {
      solidLine(c, l.at(s * r * 0.62f, co * r * 0.62f), l.at(s * r * 0.74f, co * r * 0.74f), r * 0.08f, l.tint());
    } else {
      c.disc(l.at(s * r * 0.70f, co * r * 0.70f), r * 0.035f, withAlpha(l.tint(), 0.7f));
    }
  }
}

// A hand from the box centre up to its top edge (the box is as wide as the hand). Hands move
// in whole steps of 6 degrees (a second of the big hand, a minute of the small one), as a
// quartz clock's do: the picture of an idle level changes once a second, not every frame.
void drawHand(Canvas& c, const ShapePlacement& placed, bool hub) {
  ShapePlacement p = placed;
  p.rotation = tickedAngle(p.rotation);
  const Local l(p);
  const float w = l.width(), h = l.height();
  solidLine(c, l.at(0, -h * 0.08f), l.at(0, h / 2 - w / 2), w, l.tint());
  if (hub) drawMarks(c, p, kHub);
}

// ---- panels and controls ----

// The finish panel: a rounded card over a dimmed board, the dimming growing as it zooms in.
void drawPanel(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  const float grown = std::clamp(w / theme::kFinishPanelSize.x, 0.0f, 1.0f);
  dimFrame(c, withAlpha(theme::kScrimColor, grown));
  drawMarks(c, p, kPanel);
  // A short done line under the title: the figure, finished.
  const LinePlacement underline{l.at(-w * 0.2f, h * 0.03f), l.at(w * 0.2f, h * 0.03f), h * 0.024f, kLineYellow,
                                kLineYellow};
  drawBoardLine(c, underline);
}

// A padlock: shackle over a body with a keyhole.
void drawLock(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float s = l.side();
  const float sw = s * 0.11f, sx = s * 0.2f, top = s * 0.12f;
  std::array<Vec2, 9> arc;
  for (std::size_t i = 0; i < arc.size(); ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(arc.size() - 1);
    arc[i] = l.at(sx * std::cos(a), top + sx * std::sin(a));
  }
  solidLine(c, l.at(sx, -s * 0.1f), arc.front(), sw, l.tint());
  for (std::size_t i = 0; i + 1 < arc.size(); ++i) solidLine(c, arc[i], arc[i + 1], sw, l.tint());
  solidLine(c, arc.back(), l.at(-sx, -s * 0.1f), sw, l.tint());
  roundedRect(c, l, 0, -s * 0.2f, s * 0.36f, s * 0.26f, s * 0.07f, l.tint());
  drawMarks(c, p, kKeyhole);
}

// A level's star: five points, filled, on a dark edge.
void drawStar(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float r = l.side() / 2;
  std::array<Vec2, 10> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float k = i % 2 == 0 ? r * 0.92f : r * 0.4f;
    points[i] = {k * std::cos(a), k * std::sin(a)};
  }
  outlinedPolygon(c, l, points, r * 0.08f, l.tint());
}

// A switch: a track with its knob at the right (on) or the left (off); a bar on the track of
// one that is on and a ring on the track of one that is off, so position and mark both tell.
void drawSwitch(Canvas& c, const ShapePlacement& p, bool on) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  const float halfH = h / 2 * 0.82f, halfW = w / 2;
  if (!on) {
    // Drawn over the on look: first clear it, edge fringe included.
    roundedRect(c, l, 0, 0, halfW + h * 0.04f, halfH + h * 0.04f, halfH + h * 0.04f, theme::kBackground);
  }
  roundedRect(c, l, 0, 0, halfW, halfH, halfH, l.tint());
  const float knobX = on ? halfW - halfH : -halfW + halfH;
  const float markX = -knobX;
  if (on) {
    solidLine(c, l.at(markX, -halfH * 0.36f), l.at(markX, halfH * 0.36f), h * 0.06f,
              withAlpha(theme::kKnobColor, 0.9f));
  } else {
    c.ring(l.at(markX, 0), halfH * 0.32f, h * 0.05f, withAlpha(theme::kKnobColor, 0.75f));
  }
  c.disc(l.at(knobX, -h * 0.03f), halfH * 0.8f, theme::kShadowColor);
  c.disc(l.at(knobX, 0), halfH * 0.78f, theme::kKnobColor);
}

// The emblem in a box of `size`: a house of five points traced in one stroke, its lines in
// the three states.
void drawEmblemIn(Canvas& c, const Local& l, float size) {
  const float u = size / 2;
  // The points in halves of the box.
  static constexpr Vec2 kPoints[] = {{-0.62f, -0.78f}, {0.62f, -0.78f}, {0.62f, 0.14f}, {-0.62f, 0.14f}, {0.0f, 0.86f}};
  struct Edge {
    std::uint8_t a, b;
    Color color;
  };
  static constexpr Edge kEdges[] = {{0, 1, kLineYellow}, {1, 2, kLineYellow}, {2, 3, kLineCyan}, {3, 0, kLineYellow},
                                    {0, 2, kLineYellow}, {1, 3, kLineRed},    {3, 4, kLineCyan}, {4, 2, kLineCyan}};
  auto at = [&](const Vec2& k) { return l.at(k.x * u, k.y * u); };
  const float width = size * 0.05f;
  for (const Edge& e : kEdges) drawBoardLine(c, {at(kPoints[e.a]), at(kPoints[e.b]), width, e.color, e.color});
  for (const Vec2& k : kPoints) {
    drawMarks(c, ShapePlacement{at(k), {size * 0.13f, size * 0.13f}, 0, theme::kPointColor}, kPoint);
  }
}

}  // namespace

void drawEmblem(Canvas& canvas, Vec2 centre, float size) {
  const ShapePlacement p{centre, {size, size}, 0, {1, 1, 1, 1}};
  drawEmblemIn(canvas, Local(p), size);
}

void drawAppIcon(Canvas& canvas, float across) {
  canvas.begin(theme::kBackground);
  drawEmblem(canvas, {0.0f, 0.0f}, across * 2 / 3);
  canvas.end();
}

const std::vector<std::string>& shapeNames() {
  static const std::vector<std::string> names{
      theme::kShapePoint,     theme::kShapeArrow,      theme::kShapeTip,        theme::kShapeClockFace,
      theme::kShapeClockHandLong, theme::kShapeClockHandShort, theme::kShapePanel, theme::kShapeButton,
      theme::kShapeTile,      theme::kShapeLock,       theme::kShapeTick,       theme::kShapeArrowLeft,
      theme::kShapeArrowRight, theme::kShapeDot,       theme::kShapeSwitchOn,   theme::kShapeSwitchOff,
      theme::kShapeEmblem,    theme::kShapeRing,       theme::kShapeChevron,    theme::kShapeHalo,
      theme::kShapeHand,      theme::kShapeCard,       theme::kShapeStar};
  return names;
}

void registerShapes() {
  // One table walked by one loop: the order is the order of registration.
  struct Entry {
    const char* name;
    ShapeLibrary::Draw draw;
  };
  static constexpr Entry kShapes[] = {
      {theme::kShapePoint, drawMarked<kPoint>},
      {theme::kShapeArrow, drawArrow},
      {theme::kShapeTip, drawMarked<kTip>},
      {theme::kShapeClockFace, drawClockFace},
      {theme::kShapeClockHandLong, [](Canvas& c, const ShapePlacement& p) { drawHand(c, p, false); }},
      {theme::kShapeClockHandShort, [](Canvas& c, const ShapePlacement& p) { drawHand(c, p, true); }},
      {theme::kShapePanel, drawPanel},
      {theme::kShapeButton, drawMarked<kButton>},
      {theme::kShapeTile, drawMarked<kTile>},
      {theme::kShapeLock, drawLock},
      {theme::kShapeTick, drawMarked<kTick>},
      {theme::kShapeStar, drawStar},
      {theme::kShapeArrowLeft, drawMarked<kArrowLeft>},
      {theme::kShapeArrowRight, drawMarked<kArrowRight>},
      {theme::kShapeDot, drawMarked<kDot>},
      {theme::kShapeSwitchOn, [](Canvas& c, const ShapePlacement& p) { drawSwitch(c, p, true); }},
      {theme::kShapeSwitchOff, [](Canvas& c, const ShapePlacement& p) { drawSwitch(c, p, false); }},
      {theme::kShapeEmblem, [](Canvas& c, const ShapePlacement& p) { drawEmblemIn(c, Local(p), Local(p).side()); }},
      {theme::kShapeRing, drawMarked<kRing>},
      {theme::kShapeChevron, drawMarked<kChevron>},
      {theme::kShapeHalo, drawMarked<kHalo>},
      {theme::kShapeHand, drawMarked<kFinger>},
      {theme::kShapeCard, drawCard},
  };
  for (const Entry& e : kShapes) ShapeLibrary::add(e.name, e.draw);
  ShapeLibrary::addLineStyle(theme::kLineStyleBoard, drawBoardLine);
}

}  // namespace tracery
