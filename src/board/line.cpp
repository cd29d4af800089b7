/*
 * Holds one line of the board: its two end objects, its kind, its colour and an optional arrow.
 * createLine sets the ends and the drawn positions first, then derives the starting colour and the
 * arrow from the kind. After that LevelController reads the colour back to decide what a move
 * does, so setLineColor changes the state of play as well as the picture.
 */
#include "board/line.h"

#include <algorithm>
#include <cmath>

#include "board/line_colors.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace tracery {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// The arc cosine gives 0 to 180 degrees, and the sign of the y difference picks the half plane:
// from (0, 0) to (0, -1) the cosine is 0, the angle 90 and the result -90. Coinciding points give
// 0 instead of a division by zero.
float directionAngle(Vec2 p, Vec2 q) {
  const Vec2 d{q.x - p.x, q.y - p.y};
  const float sign = q.y < p.y ? -1.0f : 1.0f;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float cosine = std::clamp(d.x / len, -1.0f, 1.0f);
  const float angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
  return sign * angle;
}

void Line::describe(platform::TypeBuilder<Line>& t) {
  using platform::Access;
  t.field("tipe", &Line::tipe)
      .field("lineRenderer", &Line::lineRenderer)
      .field("arrow", &Line::arrow)
      .field("point1", &Line::point1, Access::Private)
      .field("point2", &Line::point2, Access::Private)
      .field("lineColor", &Line::lineColor, Access::Private)
      .op("createLine", &Line::createLine)
      .op("setLineColor", &Line::setLineColor)
      .op("getLineColor", &Line::getLineColor)
      .op("getPoint1", &Line::getPoint1)
      .op("getPoint2", &Line::getPoint2);
}

void Line::awake() { lineRenderer = platform::Ref<platform::LineRenderer>(gameObject().getComponent<platform::LineRenderer>()); }

void Line::createLine(GameObject* p1, GameObject* p2, int lineTipe) {
  point1 = platform::Ref<GameObject>(p1);
  point2 = platform::Ref<GameObject>(p2);
  // The line is drawn at the depth of its own object, not at the depth of the points.
  const float z = transform().position().z;
  if (auto* lr = lineRenderer.get()) {
    const Vec3 a = p1 ? p1->transform().position() : Vec3{};
    const Vec3 b = p2 ? p2->transform().position() : Vec3{};
    lr->setPosition(0, {a.x, a.y, z});
    lr->setPosition(1, {b.x, b.y, z});
  }
  tipe = lineTipe;
  switch (tipe) {
    case kPlain:
    case kDouble:
      // The starting colour sets the number of passes: cyan needs one, red two.
      setLineColor(tipe == kPlain ? kLineCyan : kLineRed);
      if (auto* a = arrow.get()) a->setActive(false);
      break;
    case kOneWay:
    case kOneWayDouble:
      setLineColor(tipe == kOneWay ? kLineCyan : kLineRed);
      // Must follow the setPosition calls above, because the arrow is placed at the centre of the
      // renderer's bounds.
      rotateArrow(p1, p2);
      break;
    default:
      break;  // an unknown kind: colour stays all zero, the arrow as the template left it
  }
}

void Line::setLineColor(Color color) {
  // Kept apart from the renderer, so the rules can read the colour even when there is nothing to
  // draw it with.
  lineColor = color;
  if (auto* lr = lineRenderer.get()) {
    lr->startColor = color;
    lr->endColor = color;
  }
  // Tinted even while hidden, so a one-way line's arrow always has the line's colour.
  if (auto* a = arrow.get()) {
    if (auto* sprite = a->getComponent<platform::SpriteRenderer>()) sprite->color = color;
  }
}

void Line::rotateArrow(GameObject* from, GameObject* to) {
  GameObject* a = arrow.get();
  if (!a) return;
  if (auto* lr = lineRenderer.get()) a->transform().setPosition(lr->boundsCenter());
  const Vec3 p = from ? from->transform().position() : Vec3{};
  const Vec3 q = to ? to->transform().position() : Vec3{};
  a->transform().setEulerAngles({0, 0, directionAngle({p.x, p.y}, {q.x, q.y})});
}

}  // namespace tracery
