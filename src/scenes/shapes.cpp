#include "scenes/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "board/game_clock.h"
#include "board/line_colors.h"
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

// A stroke through the local points, round caps and joins.
void stroke(Canvas& c, const Local& l, std::initializer_list<Vec2> points, float width, Color color) {
  const Vec2* prev = nullptr;
  for (const Vec2& p : points) {
    if (prev) solidLine(c, l.at(prev->x, prev->y), l.at(p.x, p.y), width, color);
    prev = &p;
  }
}

// A filled polygon of local points with a dark outline `outline` wide around it, so it stands
// out on a line of its own colour.
template <std::size_t N>
void outlinedPolygon(Canvas& c, const Local& l, const std::array<Vec2, N>& local, float outline, Color fill) {
  std::array<Vec2, N> world;
  for (std::size_t i = 0; i < N; ++i) world[i] = l.at(local[i].x, local[i].y);
  for (std::size_t i = 0; i < N; ++i) {
    solidLine(c, world[i], world[(i + 1) % N], outline * 2, theme::kBackground);
  }
  c.polygon(world, theme::kBackground);
  c.polygon(world, fill);
}

// ---- the board ----

// A point: a dark base that hides the ends of the lines under it, a ring and a centre dot.
void drawPoint(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float r = l.side() / 2;
  c.disc(p.centre, r, theme::kBackground);
  c.ring(p.centre, r * 0.74f, r * 0.24f, l.tint());
  c.disc(p.centre, r * 0.34f, l.tint());
}

// The one-way arrow: an arrowhead along +x on a dark outline wide enough that it reads on its
// own line's colour and over any line that crosses it.
void drawArrow(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  const std::array<Vec2, 4> head{Vec2{0.5f * w, 0}, Vec2{-0.5f * w, 0.5f * h}, Vec2{-0.22f * w, 0},
                                 Vec2{-0.5f * w, -0.5f * h}};
  outlinedPolygon(c, l, head, theme::kArrowOutline * l.side() / theme::kArrowSize.y, l.tint());
}

// The tracer tip: a bright dot in a soft halo.
void drawTip(Canvas& c, const ShapePlacement& p) {
  const float r = Local(p).side() / 2;
  const Color t = p.tint;
  c.disc(p.centre, r * 2.1f, withAlpha(t, 0.06f));
  c.disc(p.centre, r * 1.55f, withAlpha(t, 0.10f));
  c.disc(p.centre, r * 1.1f, withAlpha(t, 0.20f));
  c.disc(p.centre, r * 0.62f, t);
}

// Whether both ends of a line are in the line colour `kind`.
bool bothEnds(const LinePlacement& lp, const Color& kind) {
  return colorsEqual(lp.c0, kind) && colorsEqual(lp.c1, kind);
}

// A board line by its state: two rails while it needs two passes, a plain stroke while it
// needs one, a thinner core in a glow once done. Colour stays the state; the form repeats it.
void drawBoardLine(Canvas& c, const LinePlacement& lp) {
  const float w = lp.width;
  if (!(w > 0) || (lp.c0.a <= 0 && lp.c1.a <= 0)) return;
  if (bothEnds(lp, kLineRed)) {
    c.line(lp.p0, lp.p1, w * theme::kDoubleLineWidth, lp.c0, lp.c1);
    solidLine(c, lp.p0, lp.p1, w * theme::kDoubleLineGap, theme::kBackground);
  } else if (bothEnds(lp, kLineYellow)) {
    // The glow: translucent passes, widest first, so it fades out in steps.
    for (int i = 0; i < theme::kDoneGlowPasses; ++i) {
      const float t = static_cast<float>(i) / theme::kDoneGlowPasses;
      const float glow = theme::kDoneLineGlow + (theme::kDoneLineCore - theme::kDoneLineGlow) * t;
      c.line(lp.p0, lp.p1, w * glow, withAlpha(lp.c0, theme::kDoneGlowAlpha), withAlpha(lp.c1, theme::kDoneGlowAlpha));
    }
    c.line(lp.p0, lp.p1, w * theme::kDoneLineCore, lp.c0, lp.c1);
  } else {
    c.line(lp.p0, lp.p1, w, lp.c0, lp.c1);
  }
}

// ---- stroke help ----

// A pulse round a point: a ring whose width follows its size, tinted (its alpha fades it).
void drawRing(Canvas& c, const ShapePlacement& p) {
  const float r = Local(p).side() / 2;
  c.ring(p.centre, r * 0.86f, r * 0.2f, p.tint);
}

// A chevron pointing along +x, on a dark outline so it reads over the line it runs along.
void drawChevron(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float s = l.side();
  const Color dark = withAlpha(theme::kBackground, p.tint.a);
  stroke(c, l, {{-s * 0.25f, s * 0.4f}, {s * 0.25f, 0}, {-s * 0.25f, -s * 0.4f}}, s * 0.42f, dark);
  stroke(c, l, {{-s * 0.25f, s * 0.4f}, {s * 0.25f, 0}, {-s * 0.25f, -s * 0.4f}}, s * 0.22f, p.tint);
}

// A glow round a button: two soft rounded bands, the tint's alpha setting its strength.
void drawHalo(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  roundedRect(c, l, 0, 0, w / 2, h / 2, h / 2, withAlpha(p.tint, 0.35f));
  roundedRect(c, l, 0, 0, w / 2 - h * 0.06f, h / 2 - h * 0.06f, h / 2 - h * 0.06f, withAlpha(p.tint, 0.5f));
}

// ---- lessons ----

// A hand pressing with its forefinger at the box centre: a ring where it presses, the finger
// reaching up from the palm below to the right, all on a dark outline.
void drawFinger(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float s = l.side();
  const Vec2 tip = l.at(0, 0), knuckle = l.at(s * 0.2f, -s * 0.5f), palm = l.at(s * 0.42f, -s * 0.82f);
  const Color dark = withAlpha(theme::kBackground, 0.85f);
  c.ring(tip, s * 0.2f, s * 0.05f, withAlpha(p.tint, 0.7f));  // where it presses
  solidLine(c, tip, knuckle, s * 0.26f, dark);
  c.disc(palm, s * 0.36f, dark);
  solidLine(c, tip, knuckle, s * 0.18f, p.tint);
  solidLine(c, knuckle, palm, s * 0.3f, p.tint);
  c.disc(palm, s * 0.3f, p.tint);
}

// The whole frame dimmed by `scrim`, under a card or panel.
void dimFrame(Canvas& c, const Color& scrim) {
  const std::array<Vec2, 4> frame{Vec2{platform::kFrameLeft, platform::kFrameTop},
                                  Vec2{platform::kFrameRight, platform::kFrameTop},
                                  Vec2{platform::kFrameRight, platform::kFrameBottom},
                                  Vec2{platform::kFrameLeft, platform::kFrameBottom}};
  c.polygon(frame, scrim);
}

// A rounded card filling the box, corners of radius r: a shadow below, a thin edge, the face.
void raisedCard(Canvas& c, const Local& l, float r) {
  const float w = l.width(), h = l.height();
  roundedRect(c, l, 0, -h * 0.02f, w / 2 + h * 0.01f, h / 2 + h * 0.01f, r, theme::kShadowColor);
  roundedRect(c, l, 0, 0, w / 2 + h * 0.006f, h / 2 + h * 0.006f, r, theme::kEdgeColor);
  roundedRect(c, l, 0, 0, w / 2, h / 2, r, l.tint());
}

// A lesson's card: the whole frame dimmed, a rounded card with a thin edge on it.
void drawCard(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  dimFrame(c, theme::kScrimColor);
  raisedCard(c, l, std::min(l.width(), l.height()) * 0.08f);
}

// ---- the level clock ----

void drawClockFace(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float r = l.side() / 2;
  c.disc(p.centre, r, theme::kSurfaceColor);
  c.ring(p.centre, r * 0.93f, r * 0.08f, l.tint());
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
  if (hub) {
    c.disc(p.centre, w * 0.85f, l.tint());
    c.disc(p.centre, w * 0.3f, theme::kSurfaceColor);
  }
}

// ---- panels and controls ----

// The finish panel: a rounded card over a dimmed board, the dimming growing as it zooms in.
void drawPanel(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height();
  const float grown = std::clamp(w / theme::kFinishPanelSize.x, 0.0f, 1.0f);
  dimFrame(c, withAlpha(theme::kScrimColor, grown));
  raisedCard(c, l, std::min(w, h) * 0.09f);
  // A short done line under the title: the figure, finished.
  const LinePlacement underline{l.at(-w * 0.2f, h * 0.03f), l.at(w * 0.2f, h * 0.03f), h * 0.024f, kLineYellow,
                                kLineYellow};
  drawBoardLine(c, underline);
}

// A pill-shaped button (its shadow fades with it).
void drawButton(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height(), r = h / 2;
  roundedRect(c, l, 0, -h * 0.06f, w / 2, h / 2, r, withAlpha(theme::kShadowColor, p.tint.a));
  roundedRect(c, l, 0, 0, w / 2, h / 2, r, l.tint());
}

// A level tile: a rounded square with a thin edge.
void drawTile(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float w = l.width(), h = l.height(), r = std::min(w, h) * 0.2f;
  roundedRect(c, l, 0, -h * 0.04f, w / 2, h / 2, r, theme::kShadowColor);
  roundedRect(c, l, 0, 0, w / 2, h / 2, r, theme::kEdgeColor);
  roundedRect(c, l, 0, 0, w / 2 - h * 0.02f, h / 2 - h * 0.02f, r * 0.92f, l.tint());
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
  c.disc(l.at(0, -s * 0.17f), s * 0.065f, theme::kTileColor);
  solidLine(c, l.at(0, -s * 0.17f), l.at(0, -s * 0.3f), s * 0.06f, theme::kTileColor);
}

// A passed level's tick: a dark check on a round badge.
void drawTick(Canvas& c, const ShapePlacement& p) {
  const Local l(p);
  const float s = l.side();
  c.disc(p.centre, s * 0.5f, theme::kTileColor);
  c.disc(p.centre, s * 0.42f, l.tint());
  stroke(c, l, {{-s * 0.2f, s * 0.0f}, {-s * 0.06f, -s * 0.15f}, {s * 0.21f, s * 0.15f}}, s * 0.1f,
         theme::kBackground);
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

// A page arrow: a pill with a chevron pointing left (-1) or right (+1); dimmed, both fade.
void drawPageArrow(Canvas& c, const ShapePlacement& p, float direction) {
  drawButton(c, p);
  const Local l(p);
  const float h = l.height();
  const float x = h * 0.1f * direction;
  stroke(c, l, {{-x, h * 0.2f}, {x, 0}, {-x, -h * 0.2f}}, h * 0.1f, withAlpha(theme::kKnobColor, p.tint.a));
}

// A dot of the page indicator.
void drawDot(Canvas& c, const ShapePlacement& p) { c.disc(p.centre, Local(p).side() / 2, p.tint); }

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
  const float markX = on ? -halfW + halfH : halfW - halfH;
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
  const std::array<Vec2, 5> pts{Vec2{-0.62f * u, -0.78f * u}, Vec2{0.62f * u, -0.78f * u}, Vec2{0.62f * u, 0.14f * u},
                                Vec2{-0.62f * u, 0.14f * u}, Vec2{0.0f, 0.86f * u}};
  struct Edge {
    int a, b;
    Color color;
  };
  const std::array<Edge, 8> edges{Edge{0, 1, kLineYellow}, Edge{1, 2, kLineYellow}, Edge{2, 3, kLineCyan},
                                  Edge{3, 0, kLineYellow}, Edge{0, 2, kLineYellow}, Edge{1, 3, kLineRed},
                                  Edge{3, 4, kLineCyan},   Edge{4, 2, kLineCyan}};
  const float width = size * 0.05f;
  for (const Edge& e : edges) {
    const Vec2 a = pts[static_cast<std::size_t>(e.a)], b = pts[static_cast<std::size_t>(e.b)];
    drawBoardLine(c, {l.at(a.x, a.y), l.at(b.x, b.y), width, e.color, e.color});
  }
  for (const Vec2& p : pts) {
    const Vec2 at = l.at(p.x, p.y);
    drawPoint(c, ShapePlacement{at, {size * 0.13f, size * 0.13f}, 0, theme::kPointColor});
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
      {theme::kShapePoint, drawPoint},
      {theme::kShapeArrow, drawArrow},
      {theme::kShapeTip, drawTip},
      {theme::kShapeClockFace, drawClockFace},
      {theme::kShapeClockHandLong, [](Canvas& c, const ShapePlacement& p) { drawHand(c, p, false); }},
      {theme::kShapeClockHandShort, [](Canvas& c, const ShapePlacement& p) { drawHand(c, p, true); }},
      {theme::kShapePanel, drawPanel},
      {theme::kShapeButton, drawButton},
      {theme::kShapeTile, drawTile},
      {theme::kShapeLock, drawLock},
      {theme::kShapeTick, drawTick},
      {theme::kShapeStar, drawStar},
      {theme::kShapeArrowLeft, [](Canvas& c, const ShapePlacement& p) { drawPageArrow(c, p, -1); }},
      {theme::kShapeArrowRight, [](Canvas& c, const ShapePlacement& p) { drawPageArrow(c, p, 1); }},
      {theme::kShapeDot, drawDot},
      {theme::kShapeSwitchOn, [](Canvas& c, const ShapePlacement& p) { drawSwitch(c, p, true); }},
      {theme::kShapeSwitchOff, [](Canvas& c, const ShapePlacement& p) { drawSwitch(c, p, false); }},
      {theme::kShapeEmblem, [](Canvas& c, const ShapePlacement& p) { drawEmblemIn(c, Local(p), Local(p).side()); }},
      {theme::kShapeRing, drawRing},
      {theme::kShapeChevron, drawChevron},
      {theme::kShapeHalo, drawHalo},
      {theme::kShapeHand, drawFinger},
      {theme::kShapeCard, drawCard},
  };
  for (const Entry& e : kShapes) ShapeLibrary::add(e.name, e.draw);
  ShapeLibrary::addLineStyle(theme::kLineStyleBoard, drawBoardLine);
}

}  // namespace tracery
