#pragma once
// The frame of every frontend, run one way: pointer samples as the window reports them
// (window units, y down) go to the house network's adverts or to the world, the world runs
// its frame, the picture is recorded (GameFrame) and drawn into the frontend's canvas only
// when it differs from the one on screen. A frontend translates its events into these calls
// and keeps only its window, its sound and its clock:
//
//   FrameDriver driver(world, window.canvas(), house.get());
//   driver.resize(window.size());
//   driver.setWake(pushAWakeEvent);             (threads that hand work over wake the loop)
//   on input:   driver.pointers(samples);      on resize: driver.resize(size);
//   on expose:  driver.redraw();                every tick: if (driver.run(elapsed)) driver.draw();
//   between ticks: sleep until input or nextFrameDue() seconds (0: the display's next frame)
//
// The window's size is known here and nowhere else in a frontend, and every conversion of a
// pointer position happens here once: the y flip into the world's screen pixels, and the one
// letterbox (fitFrame) for the advert overlays as for the cameras. With adverts the letterbox
// keeps the screen's bottom edge for the banner (the frame is fitted above it), whether or not
// one shows yet, so the frame never moves when a banner comes or goes. So is the pacing: when
// nothing moves, the next frame is due only when the world says something falls due (its
// delayed calls, the level clock's next second, the advert network's next event or countdown
// second), and a frame after such a sleep takes the whole sleep as its step.
// A frontend may ask for portrait only (a phone's browser): held sideways the game stands
// still, takes no input and asks to be turned upright. Back (a key, the browser's history)
// acts as the screen's Back button.

#include <functional>
#include <span>
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/pointer_input.h"
#include "scenes/ad_press_router.h"

namespace tracery::platform {
class Canvas;
class World;
namespace ads {
class HouseNetwork;
}
}  // namespace tracery::platform

namespace tracery {

class FrameDriver {
 public:
  // The longest step of game time one frame takes beyond the sleep planned before it: after
  // a stall the game resumes, it does not leap.
  static constexpr double kMaxStep = 0.1;
  // The game time a frame `elapsed` seconds after the last one takes, when the loop planned to
  // sleep `planned` seconds in between: 0 to kMaxStep more than the plan.
  static double step(double elapsed, double planned = 0);

  // Drives `world`, drawing into `canvas`, with the adverts of `adverts` above the scenes and
  // taking the presses that land on them (no adverts when null); the clock of a pumped
  // network moves on with the frames, and its due times join the world's. All three must
  // outlive the driver.
  FrameDriver(platform::World& world, platform::Canvas& canvas, platform::ads::HouseNetwork* adverts = nullptr);
  // Takes the driver's due source and wake hooks back.
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // `wake` (safe from any thread) is called when another thread hands the main thread work
  // (the world's dispatcher) or a threaded advert network ran an event, so a loop asleep until
  // input comes back to run a frame. Empty: none (a loop without threads needs none).
  void setWake(std::function<void()> wake);

  // The window's size in window units, what pointer samples are measured in (the world's
  // screen). The next frame is drawn whatever it shows.
  void resize(platform::Vec2 windowSize);
  // Queues samples, oldest first, for the next frame.
  void pointers(std::span<const platform::WindowPointerSample> samples);
  // Whether samples wait for the next frame.
  bool pointerPending() const { return !samples_.empty(); }
  // The next frame is drawn even if its picture is unchanged (the window was exposed).
  void redraw() { redraw_ = true; }
  // Back, at the next frame: the screen's "Back" button is clicked, if the screen has one
  // and no full-screen advert covers it (the main menu has none: nothing happens).
  void back() { backPending_ = true; }
  // Whether a phone held sideways is asked to turn upright (a phone's browser; off by default).
  void setPortraitOnly(bool portraitOnly);
  // Whether the game stands still asking to be turned: portrait only, and the window wider
  // than tall and under kSidewaysHeight high.
  bool sideways() const;
  // A window this low and wider than tall is a phone on its side.
  static constexpr float kSidewaysHeight = 500;
  // Whether the next frame is drawn whatever it shows (a resize or redraw() since the last).
  bool redrawDue() const { return redraw_; }

  // Seconds until the next frame must run: 0 at the display's next frame (something moves,
  // a press is held, samples or a redraw wait), else the world's next due time; kNeverDue when
  // only input can change anything. The loop may sleep that long (waking early for input): the
  // next run() then takes up to that much more than kMaxStep as its step.
  double nextFrameDue();

  // Runs one frame after `elapsed` seconds (clamped as step() says): routes the queued
  // samples, moves a pumped network's clock on, runs the world, records the picture. Returns
  // whether the picture must be drawn: it differs from the one on screen, or a redraw is due.
  bool run(double elapsed);
  // Draws the newest picture (the one the last run() recorded) into the canvas.
  void draw();
  // run(), then draw() when it must; returns whether it drew.
  bool frame(double elapsed);

  // The game time the last run() took.
  double lastStep() const { return lastStep_; }
  // Frames drawn so far.
  long framesDrawn() const { return framesDrawn_; }
  // Frames run in a row since the picture last had to be drawn: how long the game has stood
  // still.
  int stillFrames() const { return stillFrames_; }
  // The picture last drawn.
  const platform::DrawList& shown() const { return shown_; }
  // A window position as the world's screen pixels, and back: the same flip of y either way.
  platform::Vec2 windowToScreen(platform::Vec2 window) const;
  platform::Vec2 screenToWindow(platform::Vec2 screen) const { return windowToScreen(screen); }

 private:
  void route();
  // Sideways: the queued samples go nowhere, and a press the world holds ends where it was.
  void dropPointers();
  void pressBack();

  platform::World& world_;
  platform::Canvas& canvas_;
  platform::ads::HouseNetwork* adverts_;
  platform::Vec2 windowSize_{480, 800};
  std::vector<platform::WindowPointerSample> samples_;
  AdPressRouter router_;
  float reserved_;  // the bottom strip of the picture last recorded (what input maps through)
  bool portraitOnly_ = false;
  bool backPending_ = false;
  platform::DrawList recorded_, shown_;
  bool recordedNew_ = false;  // recorded_ holds a picture newer than shown_
  bool redraw_ = true;
  double planned_ = 0;  // the sleep the last nextFrameDue() allowed
  double lastStep_ = 0;
  int dueSource_ = 0;
  long framesDrawn_ = 0;
  int stillFrames_ = 0;
};

}  // namespace tracery
