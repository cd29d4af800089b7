#include "platform/pointer_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/modal.h"
#include "platform/world.h"

namespace tracery::platform {

namespace {

// Whether `o` is an object a showing modal holds (or no modal shows): while one shows,
// presses reach only what lies in its hierarchy.
bool reachable(GameObject& o, const std::vector<Modal*>& modals) {
  bool anyShowing = false;
  for (Modal* m : modals) {
    if (!m->enabled || !m->showing()) continue;
    anyShowing = true;
    for (GameObject* g = &o; g; g = g->parent()) {
      if (&m->gameObject() == g) return true;
    }
  }
  return !anyShowing;
}

// The object under world point `p`: nearest to the camera first, then nearest centre. A
// collider takes presses within its touch target too, `pixelsPerUnit` converting its pixels.
GameObject* hitTest(World& world, Vec2 p, float pixelsPerUnit) {
  const std::vector<Modal*> modals = world.findObjectsOfType<Modal>();
  GameObject* best = nullptr;
  float bestDepth = std::numeric_limits<float>::infinity();
  float bestDist = std::numeric_limits<float>::infinity();
  auto consider = [&](GameObject& o, Vec2 centre, float depth) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    const float dist = dx * dx + dy * dy;
    if (depth < bestDepth || (depth == bestDepth && dist < bestDist)) {
      best = &o;
      bestDepth = depth;
      bestDist = dist;
    }
  };
  for (auto* c : world.findObjectsOfType<Collider2D>()) {
    if (!c->enabled || !c->takesPress(p, pixelsPerUnit) || !reachable(c->gameObject(), modals)) continue;
    consider(c->gameObject(), c->centre(), c->transform().position().z);
  }
  for (auto* b : world.findObjectsOfType<Button>()) {
    if (!b->enabled || !b->contains(p) || !reachable(b->gameObject(), modals)) continue;
    const Vec3 pos = b->transform().position();
    consider(b->gameObject(), {pos.x, pos.y}, pos.z);
  }
  return best;
}

// Calls `event` on every enabled, live component of `o` (none when `o` is null).
void send(GameObject* o, void (Component::*event)()) {
  if (!o) return;
  for (Component* c : o->components()) {
    if (c->enabled && !c->isDestroyed()) (c->*event)();
  }
}

}  // namespace

GameObject* PointerInput::pressedObject() const { return pressed_.get(); }

void PointerInput::noteTravel() {
  // The distance in double, rounded to float once: what the C library's hypotf gives for
  // finite values, without pulling in its general (scaled, non-finite) cases.
  const double dx = position_.x - pressPosition_.x, dy = position_.y - pressPosition_.y;
  travel_ = std::max(travel_, static_cast<float>(std::sqrt(dx * dx + dy * dy)));
}

void PointerInput::press(World& world) {
  down_ = true;
  firstDrag_ = true;
  pressed_ = nullptr;
  pressPosition_ = position_;
  travel_ = 0;
  ++presses_;
  Camera* cam = world.mainCamera();
  if (!cam) return;
  // A press on a letterbox bar is outside the camera's view: what lies there is not drawn,
  // so it takes no press (a drag that began in the view still follows the pointer there).
  const Camera::Rect view = cam->pixelRect();
  if (position_.x < view.x || position_.x > view.x + view.w || position_.y < view.y || position_.y > view.y + view.h) {
    return;
  }
  const Vec3 w = cam->screenToWorldPoint({position_.x, position_.y, 0});
  GameObject* hit = hitTest(world, {w.x, w.y}, cam->pixelsPerUnit());
  pressed_ = Ref<GameObject>(hit);
  send(hit, &Component::onPointerDown);
}

void PointerInput::drag(World& world) {
  draggedThisFrame_ = true;
  GameObject* o = pressed_.get();
  if (!o || !o->activeInHierarchy()) return;
  send(o, &Component::onPointerDrag);
  // The first move of a drag jumps under the finger; later ones sweep along the path.
  world.physics().recordMotion(world, !firstDrag_);
  firstDrag_ = false;
}

void PointerInput::release(World& /*world*/) {
  down_ = false;
  ++releases_;
  GameObject* o = pressed_.get();
  pressed_ = nullptr;
  if (o && o->activeInHierarchy()) send(o, &Component::onPointerUp);
}

void PointerInput::process(World& world) {
  draggedThisFrame_ = false;
  while (next_ < queue_.size()) {
    const PointerSample s = queue_[next_++];
    switch (s.phase) {
      case PointerSample::Phase::Down:
        if (down_) release(world);  // a lost release: end the old press first
        position_ = s.screen;
        press(world);
        // The first drag lands under the finger where it went down, so a swipe that starts
        // in the same frame as its press is swept from there and skips nothing it crosses.
        drag(world);
        break;
      case PointerSample::Phase::Move:
        position_ = s.screen;
        if (down_) {
          noteTravel();
          drag(world);
        }
        break;
      case PointerSample::Phase::Up:
        position_ = s.screen;
        if (down_) noteTravel();
        if (down_) {
          if (!draggedThisFrame_) drag(world);
          release(world);
        }
        break;
    }
  }
  queue_.clear();
  next_ = 0;
  // While the pointer stays down the pressed object hears a drag every frame.
  if (down_ && !draggedThisFrame_) drag(world);
}

}  // namespace tracery::platform
