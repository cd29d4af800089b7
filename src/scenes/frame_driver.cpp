#include "scenes/frame_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/house_network.h"
#include "platform/button.h"
#include "platform/frame_fit.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "scenes/ad_overlay_view.h"
#include "scenes/game_frame.h"

namespace tracery {

using platform::Vec2;
using platform::ads::HouseNetwork;

FrameDriver::FrameDriver(platform::World& world, platform::Canvas& canvas, HouseNetwork* adverts)
    : world_(world), canvas_(canvas), adverts_(adverts), reserved_(GameFrame::reservedBottom(adverts)) {
  world_.setReservedBottom(reserved_);
  resize(world.screenSize());
  if (adverts_) {
    dueSource_ = world_.addDueSource(
        {[](const void* network) { return static_cast<const HouseNetwork*>(network)->secondsUntilDue(); }, adverts});
  }
}

FrameDriver::~FrameDriver() {
  setWake(nullptr);
  if (dueSource_ != 0) world_.removeDueSource(dueSource_);
}

void FrameDriver::setWake(std::function<void()> wake) {
  if (adverts_ && adverts_->mode() == HouseNetwork::Mode::Threaded) adverts_->setWakeHook(wake);
  world_.dispatcher().setWakeHook(std::move(wake));
}

void FrameDriver::resize(Vec2 windowSize) {
  windowSize_ = windowSize;
  world_.setScreenSize(windowSize);
  redraw_ = true;
}

void FrameDriver::pointers(std::span<const platform::WindowPointerSample> samples) {
  // One push_back per sample: the ranged insert would be a second, larger copy routine.
  for (const platform::WindowPointerSample& s : samples) samples_.push_back(s);
}

Vec2 FrameDriver::windowToScreen(Vec2 window) const { return {window.x, windowSize_.y - window.y}; }

void FrameDriver::setPortraitOnly(bool portraitOnly) {
  portraitOnly_ = portraitOnly;
  redraw_ = true;
}

bool FrameDriver::sideways() const {
  return portraitOnly_ && windowSize_.x > windowSize_.y && windowSize_.y < kSidewaysHeight;
}

void FrameDriver::route() {
  if (samples_.empty()) return;
  using Phase = platform::PointerSample::Phase;
  const platform::FrameFit fit = platform::fitFrame(windowSize_, reserved_);
  const auto overlay = adverts_ ? adverts_->overlay() : std::nullopt;
  const auto banner = adverts_ ? adverts_->banner() : platform::ads::HouseBanner{};
  for (const platform::WindowPointerSample& s : samples_) {
    // Window positions are the letterbox's surface positions, y down.
    const bool takes = adverts_ && s.phase == Phase::Down && AdOverlayView::takesPress(overlay, banner, fit, s.window);
    if (router_.route(s.phase, takes) == AdPressRouter::Target::Game) {
      world_.input().push({s.phase, windowToScreen(s.window)});
    } else if (s.phase == Phase::Up) {
      const Vec2 at = AdOverlayView::frameFraction(platform::surfaceToWorld(fit, s.window));
      adverts_->tap(at.x, at.y);
    }
  }
  samples_.clear();
}

void FrameDriver::dropPointers() {
  using Phase = platform::PointerSample::Phase;
  samples_.clear();
  if (router_.owner() == AdPressRouter::Target::Game) world_.input().push({Phase::Up, world_.input().position()});
  if (router_.owner()) router_.route(Phase::Up, false);
}

void FrameDriver::pressBack() {
  backPending_ = false;
  if (adverts_ && adverts_->overlay()) return;  // the advert covers the screen
  platform::GameObject* back = world_.find("Back");
  platform::Button* button = back ? back->getComponent<platform::Button>() : nullptr;
  if (button && button->enabled) button->click();
}

double FrameDriver::step(double elapsed, double planned) {
  if (!std::isfinite(elapsed)) return 0;
  const double allowed = kMaxStep + (std::isfinite(planned) && planned > 0 ? planned : 0.0);
  return std::clamp(elapsed, 0.0, allowed);
}

double FrameDriver::nextFrameDue() {
  const bool advertHeld = router_.owner() == AdPressRouter::Target::Advert;
  if (redraw_ || !samples_.empty() || advertHeld || backPending_) {
    planned_ = 0;
  } else {
    // Held sideways the game stands still: only input or turning the phone changes anything.
    planned_ = sideways() ? platform::kNeverDue : world_.secondsUntilDue();
  }
  return planned_;
}

bool FrameDriver::run(double elapsed) {
  const double dt = step(elapsed, planned_);
  planned_ = 0;  // a frame without a plan before it (tests, the first) is a display frame
  lastStep_ = dt;
  if (sideways()) {
    // The game stands still, its time too, until the phone is upright again.
    dropPointers();
    backPending_ = false;
    GameFrame::recordTurnUpright(recorded_);
  } else {
    route();
    if (backPending_) pressBack();
    // Advert events due by now arrive first; what they hand to the main thread runs this frame.
    if (adverts_ && adverts_->mode() == HouseNetwork::Mode::Pumped) adverts_->advance(dt);
    world_.frame(static_cast<float>(dt));
    // Log lines went to the frontend's sink, if it has one; nothing piles up between frames.
    platform::Log::get().clear();
    // Should the banner's strip change, input maps as the new picture is drawn.
    reserved_ = GameFrame::reservedBottom(adverts_);
    world_.setReservedBottom(reserved_);
    GameFrame::record(world_, adverts_, recorded_);
  }
  recordedNew_ = true;
  const bool due = redraw_ || !(recorded_ == shown_);
  stillFrames_ = due ? 0 : stillFrames_ + 1;
  return due;
}

void FrameDriver::draw() {
  if (recordedNew_) recorded_.swap(shown_);  // the old picture's storage is reused
  recordedNew_ = false;
  shown_.replay(canvas_);
  redraw_ = false;
  ++framesDrawn_;
}

bool FrameDriver::frame(double elapsed) {
  if (!run(elapsed)) return false;
  draw();
  return true;
}

}  // namespace tracery
