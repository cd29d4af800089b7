#pragma once
// The desktop window: portrait, resizable, high-DPI aware, with a renderer that draws at the
// window's full pixel density (vsync where the renderer has it) and the canvas drawing into it.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/math.h"

namespace tracery::platform {

class SdlWindow {
 public:
  struct Options {
    std::string title = "Tracery";
    // The window's height on a normal screen (width follows the design frame's 0.6); less
    // on a screen too small for it.
    int height = 750;
    // How the window is drawn. Software: SDL's software renderer, the canvas drawing shapes
    // straight into the window's surface by exact coverage (fast to start, small, the same
    // pixels as screenshots; no vsync, so frames are paced by the caller). Gpu: SDL's
    // accelerated renderer with vsync, shapes as feathered triangles (SDL_RenderGeometry).
    // Either falls back to the other when it cannot be made.
    enum class Renderer { Software, Gpu };
    Renderer renderer = Renderer::Software;
  };

  // Opens the window and its renderer; SDL video must be initialised. Throws
  // std::runtime_error saying why when no window or renderer can be made.
  explicit SdlWindow(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The canvas drawing into the window.
  SdlCanvas& canvas() { return *canvas_; }
  // The window's size in window units (what mouse and touch positions are in).
  Vec2 size() const;
  // The renderer's output size in pixels (larger than size() on a high-DPI screen).
  Vec2 pixelSize() const;
  // SDL's id of the window, to match window events.
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // The renderer's name ("opengl", "software", ...).
  std::string rendererName() const;
  // Whether presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // Shows the window (it opens hidden, so the first thing seen is a drawn frame).
  void show();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  bool vsync_ = false;
};

}  // namespace tracery::platform
