// A window with SDL's software renderer (on the dummy video driver, so no display is needed)
// draws shapes straight into the window's surface, like the offscreen target.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_canvas.h"

namespace tracery::platform {
namespace {

TEST(SoftwareWindow, ShapesGoStraightIntoTheWindowSurface) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Tracery", 0, 0, 480, 800, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlCanvas canvas(renderer);
    canvas.begin({0, 0, 0, 1});
    // Radius 10 pixels about pixel (240, 400)'s centre: pixel (250, 400) is half covered.
    canvas.disc(surfaceToWorld(canvas.fit(), {240.5f, 400.5f}), 0.1f, {1, 1, 1, 1});
    canvas.text("Tracery", {0, 2}, 0.4f, {1, 1, 1, 1}, TextAlign::Center);
    canvas.end();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    auto at = [&](int x, int y) {
      return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xff;
    };
    EXPECT_EQ(at(240, 400), 255u);
    EXPECT_NEAR(static_cast<int>(at(250, 400)), 128, 10);  // exact coverage: the direct path drew it
    EXPECT_EQ(at(260, 400), 0u);
    int ink = 0;
    for (int y = 150; y < 250; ++y) {
      for (int x = 0; x < 480; ++x) ink += at(x, y) > 128;
    }
    EXPECT_GT(ink, 200);  // the text, copied by SDL into the same surface
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tracery::platform
