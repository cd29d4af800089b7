#include "platform/backends/headless/headless_world.h"

#include <cmath>

#include "platform/camera.h"

namespace tracery::platform {

HeadlessWorld::HeadlessWorld() : HeadlessWorld(ownStore_) {}

HeadlessWorld::HeadlessWorld(PreferenceStore& store) : world_(std::make_unique<World>(store)) {
  world_->setAudio(&audio_);
  world_->setUrlOpener(&urls_);
  world_->setCalendar(&calendar_);
  world_->setFigureLinks(&figureLinks_);
  world_->setVibrator(&vibrator_);
}

void HeadlessWorld::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world_->frame(kFrame);
    audio_.advance(kFrame);
  }
}

void HeadlessWorld::wait(double seconds) {
  const int n = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  frames(n);
}

void HeadlessWorld::loadScene(const std::string& name) {
  world_->loadScene(name);
  frames(1);  // the load happens at the end of this frame
  frames(1);  // its components start at the beginning of this one
}

Vec2 HeadlessWorld::designToScreen(float x, float y) {
  // The headless screen is the design frame itself: 480 x 800 pixels, y up.
  return {x, 800.0f - y};
}

Vec2 HeadlessWorld::worldToScreen(Vec3 p) const {
  if (Camera* cam = world_->mainCamera()) {
    const Vec3 s = cam->worldToScreenPoint(p);
    return {s.x, s.y};
  }
  return designToScreen((p.x + 2.4f) * 100, (4 - p.y) * 100);
}

void HeadlessWorld::pointerDown(Vec2 s) { world_->input().push({PointerSample::Phase::Down, s}); }
void HeadlessWorld::pointerMove(Vec2 s) { world_->input().push({PointerSample::Phase::Move, s}); }
void HeadlessWorld::pointerUp(Vec2 s) { world_->input().push({PointerSample::Phase::Up, s}); }

}  // namespace tracery::platform
