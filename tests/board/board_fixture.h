#pragma once
// A level scene on a headless world, played through the real input path: pointer samples at
// the screen positions of the board's point objects, frames in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/game_clock.h"
#include "board/intro_card.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/main_point.h"
#include "levels/level_fixture.h"
#include "levels/variables.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/required.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "scenes/scenes.h"

namespace tracery::testing {

// A record appended to the catalogue for one test (the board reads levels only from there).
class ExtraLevel {
 public:
  ExtraLevel(std::vector<std::vector<float>> points, std::vector<std::vector<float>> lines)
      : level_(std::move(points), std::move(lines)) {
    auto& levels = Variables::Instance().arrLevels;
    levels.push_back(level_.record());
    index_ = static_cast<int>(levels.size()) - 1;
  }
  ~ExtraLevel() { Variables::Instance().arrLevels.pop_back(); }
  ExtraLevel(const ExtraLevel&) = delete;
  ExtraLevel& operator=(const ExtraLevel&) = delete;

  // Its level index.
  int index() const { return index_; }

 private:
  OwnedLevel level_;
  int index_ = 0;
};

// The level scene of level index `level`, and a finger to play it. The lessons of the new
// line kinds count as seen unless `lessons` says to give them.
class Board {
 public:
  enum class Lessons { Seen, Give };
  explicit Board(int level, platform::Vec2 screen = {480, 800}, Lessons lessons = Lessons::Seen) {
    registerScenes();
    hw.world().setScreenSize(screen);
    hw.prefs().setInt("CurrentLevel", level);
    if (lessons == Lessons::Seen) {
      for (const IntroLesson& l : IntroCard::lessons()) hw.prefs().setInt(l.key, 1);
    }
    hw.loadScene("GameScene");
  }

  platform::World& world() { return hw.world(); }
  LevelController& controller() {
    return required(world().findObjectOfType<LevelController>(), "the scene has no LevelController");
  }
  MainPoint& tip() { return required(controller().mainPoint.get(), "the board has no live tracer tip"); }
  GameManager& manager() { return GameManager::Instance(); }
  platform::GameObject& point(int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return required(controller().arrPoint.at(at).get(), "point " + std::to_string(i) + " is gone");
  }
  Line& line(int j) {
    const std::size_t at = static_cast<std::size_t>(j);
    return required(controller().arrLine.at(at).get(), "line " + std::to_string(j) + " is gone");
  }
  int pointCount() { return static_cast<int>(controller().arrPoint.size()); }
  int lineCount() { return static_cast<int>(controller().arrLine.size()); }
  // The index of the tip's start point, -1 when none.
  int start() {
    platform::GameObject* s = tip().getStartPoint();
    for (int i = 0; i < pointCount(); ++i) {
      if (&point(i) == s) return i;
    }
    return -1;
  }
  // Every line's colour by name, in line order.
  std::vector<std::string> colours() {
    std::vector<std::string> out;
    for (int j = 0; j < lineCount(); ++j) out.push_back(lineColorName(line(j).getLineColor()));
    return out;
  }
  platform::Vec3 tipPosition() { return tip().transform().position(); }

  // Screen pixel of a world position.
  platform::Vec2 screenOf(platform::Vec3 p) { return hw.worldToScreen(p); }
  // Screen pixel of point i, moved by `nudge` world units.
  platform::Vec2 screenOf(int i, platform::Vec2 nudge = {}) {
    const platform::Vec3 p = point(i).transform().position();
    return screenOf(platform::Vec3{p.x + nudge.x, p.y + nudge.y, 0});
  }

  // A press at point i (plus `nudge`); frames enough for a fixed step to follow.
  void press(int i, platform::Vec2 nudge = {}) { pressAt(screenOf(i, nudge)); }
  void pressAt(platform::Vec2 screen) {
    hw.pointerDown(screen);
    finger_ = screen;
    hw.frames(2);
  }
  // A drag to point i in `samples` straight steps within one frame.
  void moveTo(int i, int samples = 1, platform::Vec2 nudge = {}) { moveToScreen(screenOf(i, nudge), samples); }
  void moveToScreen(platform::Vec2 to, int samples = 1) {
    const platform::Vec2 from = finger_;
    for (int k = 1; k <= samples; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(samples);
      hw.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    finger_ = to;
    hw.frames(2);
  }
  void release() {
    hw.pointerUp(finger_);
    hw.frames(2);
  }
  // A finger down and up on the active object `name` (a button of the scene), with frames
  // after it as for a press.
  void tap(const std::string& name) {
    platform::GameObject& o = required(world().find(name), "no active object " + name);
    const platform::Vec2 at = screenOf(o.transform().position());
    hw.pointerDown(at);
    hw.frames(1);
    hw.pointerUp(at);
    hw.frames(2);
  }
  // Press at the first point, drag through the others, release.
  void stroke(const std::vector<int>& points, int samples = 1) {
    press(points.at(0));
    for (std::size_t k = 1; k < points.size(); ++k) moveTo(points[k], samples);
    release();
  }

  // How many times effect `clip` ("touch", "perfect") has played.
  int played(const std::string& clip) {
    const auto& events = hw.audio().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e.kind == platform::HeadlessAudioDevice::Event::Kind::Play && e.clip == clip;
    }));
  }

  platform::HeadlessWorld hw;

 private:
  platform::Vec2 finger_{};
};

}  // namespace tracery::testing
