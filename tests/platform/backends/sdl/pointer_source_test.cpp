/*
 * Feeds hand-made SDL events to a pointer source and checks the Down, Move and Up samples it
 * appends to the caller's vector. The source remembers which pointer is held between calls, so the
 * order of events decides which of them count. Cancelling ends a held press without any event, and
 * the release that arrives later must then add nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/sdl/sdl_pointer_source.h"

namespace tracery::platform {
namespace {

using Phase = PointerSample::Phase;

// The defaults describe the left button of an ordinary mouse. Passing SDL_TOUCH_MOUSEID as which
// marks the event as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// The touch device is the same for every finger, so only the id tells two fingers apart. Here x
// and y are fractions from 0 to 1, unlike the window units of the mouse helpers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Window 400 x 800 units: samples come out in window units (y down, fingers scaled from
// fractions of the window), every motion of a held pointer passed on, one pointer at a time,
// and the mouse events SDL makes from touches dropped.
TEST(SdlPointerSource, EventsBecomeSamples) {
  const Vec2 window{400, 800};
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<WindowPointerSample> want;
  };
  // An empty want list means that no sample may come out. In the second-finger case, finger 1 goes
  // down at (0.1 * 400, 0.1 * 800) = (40, 80); the press, move and release of finger 2 are dropped
  // while it is held, and only the new press of finger 2 after finger 1 lifts gives a Down, at
  // (200, 400).
  const Case cases[]{
      {"mouse press, two moves, release",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(11, 25), mouseMotion(12, 30),
        mouseButton(SDL_MOUSEBUTTONUP, 12, 30)},
       {{Phase::Down, {10, 20}}, {Phase::Move, {11, 25}}, {Phase::Move, {12, 30}}, {Phase::Up, {12, 30}}}},
      {"hovering and other buttons are not a press",
       {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), mouseMotion(6, 6),
        mouseButton(SDL_MOUSEBUTTONUP, 6, 6, 0, SDL_BUTTON_RIGHT)},
       {}},
      {"mouse events made from a touch are dropped",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), mouseMotion(11, 25, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 11, 25, SDL_TOUCH_MOUSEID)},
       {}},
      {"a finger, in fractions of the window",
       {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
       {{Phase::Down, {200, 200}}, {Phase::Move, {200, 400}}, {Phase::Up, {200, 400}}}},
      {"a second finger is ignored until the first lifts",
       {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f),
        finger(SDL_FINGERUP, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)},
       {{Phase::Down, {40, 80}}, {Phase::Up, {40, 80}}, {Phase::Down, {200, 400}}}},
      {"the mouse is ignored while a finger is down",
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), mouseMotion(2, 2),
        mouseButton(SDL_MOUSEBUTTONUP, 2, 2)},
       {{Phase::Down, {200, 400}}}},
  };
  for (const Case& c : cases) {
    // Each case needs its own source because some end with a finger still down, which would make a
    // shared source ignore the presses of the next case.
    SdlPointerSource source;
    std::vector<WindowPointerSample> out;
    for (const SDL_Event& e : c.events) source.handle(e, window, out);
    // Stops here on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(out.size(), c.want.size()) << c.name;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].phase, c.want[i].phase) << c.name << " sample " << i;
      EXPECT_EQ(out[i].window, c.want[i].window) << c.name << " sample " << i;
    }
  }
}

// Losing focus mid-press ends the press where it was, so no press is left hanging.
TEST(SdlPointerSource, CancelEndsAHeldPointer) {
  SdlPointerSource source;
  std::vector<WindowPointerSample> out;
  // With nothing held, a cancel adds no sample.
  source.cancel(out);
  EXPECT_TRUE(out.empty());
  source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), {100, 100}, out);
  source.handle(mouseMotion(30, 40), {100, 100}, out);
  EXPECT_TRUE(source.down());
  source.cancel(out);
  EXPECT_FALSE(source.down());
  ASSERT_EQ(out.size(), 3u);
  // cancel is given no position, so the Up must use the last one seen, (30, 40) from the move, and
  // not the (10, 10) of the press.
  EXPECT_EQ(out[2], (WindowPointerSample{Phase::Up, {30, 40}}));
  // The real release that follows is not a second one.
  source.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 40), {100, 100}, out);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
}  // namespace tracery::platform
