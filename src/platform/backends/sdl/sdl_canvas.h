#pragma once
// The desktop Canvas: the design frame letterboxed into the renderer's output size (so it
// draws at full pixel density on high-DPI screens), every edge antialiased by a one-pixel
// alpha ramp, text through SDL2_ttf as cached white textures tinted per draw.
// On a GPU renderer shapes are feathered triangles through SDL_RenderGeometry. On a software
// renderer (the offscreen target, or a window without a GPU) the frame is recorded and drawn
// at end() band by band straight into the surface, by exact coverage: the same picture,
// several times faster than SDL's software triangles. Texts are blended there too, from
// each cached string's coverage, as SDL's blit of the tinted texture would.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backends/sdl/banded_frame.h"
#include "platform/backends/sdl/feather_mesh.h"
#include "platform/canvas.h"
#include "platform/frame_fit.h"

typedef struct _TTF_Font TTF_Font;

namespace tracery::platform {

enum class FontFace { Regular, Bold };

// How shapes reach the pixels.
enum class ShapePath {
  // Straight into a software renderer's surface by exact coverage (CoverageRasterizer);
  // anywhere else (a GPU renderer) as feathered triangles through SDL_RenderGeometry.
  Auto,
  // The feathered triangles through SDL_RenderGeometry always: what a GPU renderer draws,
  // on any renderer, so it can be tested and timed without a GPU. SDL's software triangles
  // are slow, snap vertices and double-blend where translucent ones meet.
  Geometry,
};

class SdlCanvas final : public Canvas {
 public:
  struct Options {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws into, so
    // that shapes and texts can be drawn straight into it (a software renderer of a window
    // finds its surface on its own).
    SDL_Surface* directSurface = nullptr;
    ShapePath shapes = ShapePath::Auto;
  };

  // Draws with `renderer`, which must outlive the canvas (the canvas owns textures of it).
  explicit SdlCanvas(SDL_Renderer* renderer);
  // Draws with `renderer`, fonts and rasterization as `options` say.
  SdlCanvas(SDL_Renderer* renderer, Options options);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void begin(Color background) override;
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override;
  void disc(Vec2 centre, float radius, Color color) override;
  void ring(Vec2 centre, float radius, float width, Color color) override;
  void polygon(std::span<const Vec2> points, Color color) override;
  void text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override;
  void boldText(const std::string& text, Vec2 at, float size, Color color, TextAlign align) override {
    this->text(text, at, size, color, align, FontFace::Bold);
  }
  void end() override;
  void reserveBottom(float share) override { reservedBottom_ = share; }
  // Whether drawing stops at the frame's edge (the default) or may spill onto the bars.
  void setClipToFrame(bool enabled) override;

  // text() in the given face (the Canvas interface draws Regular).
  void text(const std::string& text, Vec2 at, float size, Color color, TextAlign align, FontFace face);
  // Where the frame lies on the surface for the frame being drawn (set by begin()).
  const FrameFit& fit() const { return fit_; }
  // Number of rendered strings held as textures.
  std::size_t cachedTexts() const { return texts_.size(); }
  // Empty, or why text cannot be drawn (a font that failed to open).
  const std::string& fontError() const { return fontError_; }

 private:
  struct FontEntry {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int capHeight = 0;
  };
  struct TextKey {
    std::string text;
    int pixelSize = 0;
    FontFace face = FontFace::Regular;
    friend bool operator==(const TextKey&, const TextKey&) = default;
  };
  struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    std::vector<std::uint8_t> alpha;  // the string's coverage, for drawing it ourselves
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };

  // Hands the feathered triangles gathered so far to SDL_RenderGeometry.
  void flush();
  // The surface a software renderer draws into, when the canvas can draw into it itself.
  SDL_Surface* directTarget() const;
  PixelRect clip() const;
  void applyClip();
  const FontEntry* font(FontFace face, int pixelSize);
  const TextEntry* renderedText(const std::string& text, FontFace face, int pixelSize);
  void evictTexts();

  SDL_Renderer* renderer_;
  Options options_;
  bool ttfReady_ = false;
  bool software_ = false;
  bool clipToFrame_ = true;
  float reservedBottom_ = 0;
  bool coverage_ = false;  // this frame recorded into banded_, drawn at end()
  FrameFit fit_;
  FeatherMesh mesh_;
  BandedFrame banded_;
  std::vector<Vec2> points_;
  std::map<std::pair<FontFace, int>, FontEntry> fonts_;
  std::unordered_map<TextKey, TextEntry, TextKeyHash> texts_;
  std::uint64_t frame_ = 0;
  std::string fontError_;
};

}  // namespace tracery::platform
