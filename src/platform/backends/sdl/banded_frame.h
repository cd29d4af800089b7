#pragma once
// A software-rendered frame drawn band by band. Shapes and texts are recorded as they come,
// then replayed into the surface one band of rows at a time: the background, then every
// shape and text that reaches the band, clipped to it. A band fits in the processor's cache,
// so blending an edge pixel reads it from there instead of from memory, which on a full
// 960 x 1600 frame is most of what drawing costs.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/frame_fit.h"
#include "platform/math.h"

namespace tracery::platform {

// A rendered string as the coverage of its pixels (a white string's alpha), row by row.
struct TextMask {
  const std::uint8_t* alpha = nullptr;  // width * height bytes
  int width = 0, height = 0;
};

class BandedFrame {
 public:
  // Rows in a band: 64 rows of a 960-pixel surface are 240 KiB.
  static constexpr int kBandRows = 64;

  // Starts recording a frame for `surface` (one pixel_ops::supported), filled with `background`.
  void begin(SDL_Surface* surface, SDL_Color background);
  // The shapes of CoverageRasterizer, in surface pixels, drawn within `clip`.
  void line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1, PixelRect clip);
  void disc(Vec2 centre, float radius, SDL_Color color, PixelRect clip);
  void ring(Vec2 centre, float radius, float width, SDL_Color color, PixelRect clip);
  void polygon(std::span<const Vec2> points, SDL_Color color, PixelRect clip);
  // A rendered string placed with its top-left at (x, y), tinted by `color`. The mask must
  // stay unchanged until draw().
  void text(const TextMask& mask, int x, int y, SDL_Color color, PixelRect clip);
  // Draws what was recorded into the surface and forgets it.
  void draw();

 private:
  enum class Kind { Line, Disc, Ring, Polygon, Text };
  struct Op {
    Kind kind = Kind::Line;
    Vec2 a, b;           // line ends; a is a circle's centre
    float size = 0;      // line width or circle radius
    float width = 0;     // ring width
    SDL_Color c0{}, c1{};
    int firstPoint = 0, pointCount = 0;  // a polygon's points in points_
    TextMask mask;
    int x = 0, y = 0;  // a text's top-left corner
    PixelRect clip;
    int top = 0, bottom = 0;  // the rows it can touch, [top, bottom)
  };
  // Draws a text op's pixels within `clip`.
  void blitText(const Op& op, PixelRect clip) const;
  // Records `op` if the rows it can touch, [top, bottom), meet its clip.
  void record(Op op, double top, double bottom);

  SDL_Surface* surface_ = nullptr;
  Uint32 background_ = 0;
  std::vector<Op> ops_;
  std::vector<Vec2> points_;  // every polygon's points, one after another
};

}  // namespace tracery::platform
