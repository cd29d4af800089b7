/*
 * Ties a memory surface, a software renderer drawing into it and a canvas on that renderer into
 * one object with one lifetime. They are built in that order, each needing the one before, and
 * released in reverse. Callers draw through the canvas; the readers flush the renderer and then
 * take pixels straight from surface memory as 32-bit ARGB words.
 */
#include "platform/backends/sdl/offscreen.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tracery::platform {

// A constructor that throws gets no destructor call, so each failure below frees by hand what was
// made before it.
OffscreenTarget::OffscreenTarget(int width, int height, ShapePath shapes) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("offscreen target of " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels: each side must be 1 to " + std::to_string(kMaxSide));
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    // The message is copied first, as SDL_FreeSurface could replace SDL's stored error.
    const std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("offscreen renderer: " + why);
  }
  SdlCanvas::Options options;
  // This renderer has no window through which the canvas could find its surface, so the surface is
  // passed in.
  options.directSurface = surface_;
  options.shapes = shapes;
  try {
    canvas_ = std::make_unique<SdlCanvas>(renderer_, options);
  } catch (...) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    throw;
  }
}

OffscreenTarget::~OffscreenTarget() {
  canvas_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

Rgba8 OffscreenTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  // SDL may still hold queued draw commands; without the flush the memory read could lag behind
  // them.
  SDL_RenderFlush(renderer_);
  std::uint32_t v = 0;
  std::memcpy(&v, static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                      static_cast<std::ptrdiff_t>(x) * 4,
              sizeof v);
  // The word 0x80FF4000 gives r 255, g 64, b 0 and a 128.
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
          static_cast<std::uint8_t>(v >> 24)};
}

bool OffscreenTarget::writePng(const std::string& path, std::string* error) const {
  SDL_RenderFlush(renderer_);
  const int w = surface_->w, h = surface_->h;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::size_t o = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    for (int x = 0; x < w; ++x) {
      rgb[o++] = static_cast<std::uint8_t>(row[x] >> 16);
      rgb[o++] = static_cast<std::uint8_t>(row[x] >> 8);
      rgb[o++] = static_cast<std::uint8_t>(row[x]);
    }
  }
  // Cleared so that a leftover errno is not reported as the reason for this failure.
  errno = 0;
  if (stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) == 0) {
    if (error != nullptr) {
      *error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    }
    return false;
  }
  return true;
}

}  // namespace tracery::platform
