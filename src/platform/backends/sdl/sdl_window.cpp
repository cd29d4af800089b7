#include "platform/backends/sdl/sdl_window.h"

#include <algorithm>
#include <stdexcept>

#include "platform/frame_fit.h"

namespace tracery::platform {

namespace {

// The window's size: `height` tall with the frame's proportions, shrunk to fit 90 % of the
// display's usable area.
void windowSize(int height, int& w, int& h) {
  h = std::max(height, 200);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    h = std::min(h, usable.h * 9 / 10);
    h = std::min(h, static_cast<int>(usable.w * 9 / 10 / 0.6f));
  }
  h = std::max(h, 200);
  w = static_cast<int>(static_cast<float>(h) * kFrameWidth / kFrameHeight + 0.5f);
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) {
  const bool software = options.renderer == Options::Renderer::Software;
  // The software renderer draws into the window's own surface; without this SDL may back
  // that surface with a GPU texture, which costs a GL start-up for nothing.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 0, h = 0;
  windowSize(options.height, w, h);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 180, 300);

  auto gpu = [&] {
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return r != nullptr ? r : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  };
  renderer_ = software ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : gpu();
  if (renderer_ == nullptr) renderer_ = software ? gpu() : SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw in the window: " + why);
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // SDL's software renderer reports the flag but presents without waiting.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  try {
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
  } catch (...) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw;
  }
  if (!canvas_->fontError().empty()) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", canvas_->fontError().c_str());
}

SdlWindow::~SdlWindow() {
  canvas_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

Vec2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void SdlWindow::show() { SDL_ShowWindow(window_); }

}  // namespace tracery::platform
