/*
 * Turns a release into a world point through the main camera, tests it against the rectangle and
 * the travel limit, then hands over to click(). The handler is looked up by name at each click, so
 * a wrong name shows only then, as a log line.
 */
#include "platform/button.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tracery::platform {

bool Button::contains(Vec2 p) const {
  const Vec3 c = transform().position();
  const Vec3 s = transform().lossyScale();
  // The absolute value keeps a mirrored button pressable: width 1 at scale -2 gives a half width
  // of 1.
  const float halfW = size.x * std::fabs(s.x) / 2, halfH = size.y * std::fabs(s.y) / 2;
  // A button scaled to nothing (a panel before it zooms in) takes no press, not even at its centre.
  if (!(halfW > 0 && halfH > 0)) return false;
  return std::fabs(p.x - c.x) <= halfW && std::fabs(p.y - c.y) <= halfH;
}

void Button::bind(Component& t, const std::string& operation) {
  target = Ref<Component>(t);
  handlerName = operation;
}

void Button::onPointerUp() {
  if (!interactable) return;
  Camera* cam = world().mainCamera();
  if (!cam) return;
  const Vec2 s = world().input().position();
  const Vec3 w = cam->screenToWorldPoint({s.x, s.y, 0});
  if (!contains({w.x, w.y})) return;  // released elsewhere: no click
  // Travel is compared in screen pixels: a maxTravel of 0.2 at 100 pixels per unit allows 20.
  if (maxTravel > 0 && world().input().travel() > maxTravel * cam->pixelsPerUnit()) return;  // a swipe
  click();
}

void Button::click() {
  if (!interactable) return;
  Component* t = target.get();
  if (!t) return;
  const TypeInfo& type = t->typeInfo();
  const OperationInfo* op = type.operation(handlerName);
  if (!op) {
    logLine("Button " + gameObject().name() + ": " + type.name + " has no operation " + handlerName);
    return;
  }
  op->call(t, {});
}

}  // namespace tracery::platform
