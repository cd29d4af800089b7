/*
 * Draws shapes and text given in world coordinates through an SDL renderer, one frame between
 * begin() and end(). begin() fits the world to the current output size and picks one of two paths.
 * If the target surface can be written directly, shapes and text go to banded_, which end() draws;
 * otherwise shapes collect in mesh_ and flush() hands them to SDL as triangles. On the mesh path,
 * text and clip changes flush first, so drawing order holds. Fonts and rendered strings are cached
 * across frames by face and pixel size.
 */
#include "platform/backends/sdl/sdl_canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/backends/sdl/pixel_ops.h"

namespace tracery::platform {
namespace {

// Strings unused for this many frames give their textures back.
constexpr std::uint64_t kKeepTextFrames = 600;
// More cached strings than this and everything not drawn this frame goes.
constexpr std::size_t kMaxCachedTexts = 1024;
// Text taller than this many pixels is not drawn (its texture would be huge).
constexpr double kMaxTextPixels = 1024;
// Text anchored further off the surface than this is not drawn.
constexpr float kMaxTextOffset = 1e6f;

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 and so 128. NaN and infinities become
// 0, since clamp would let NaN through to lround.
Uint8 channel(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The alpha of every pixel of a rendered string, row by row without padding; empty if the
// surface cannot be read.
std::vector<std::uint8_t> coverageOf(SDL_Surface* surface) {
  // Converting to one known format puts alpha in the top byte of each word, whatever format the
  // font library rendered.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return {};
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  if (SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) alpha[static_cast<std::size_t>(y) * argb->w + x] = static_cast<Uint8>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
  } else {
    // An empty result tells text() to pass a null mask instead of a block of zeros.
    alpha.clear();
  }
  SDL_FreeSurface(argb);
  return alpha;
}

}  // namespace

std::size_t SdlCanvas::TextKeyHash::operator()(const TextKey& k) const {
  const std::size_t h = std::hash<std::string>{}(k.text);
  return h ^ (static_cast<std::size_t>(k.pixelSize) * 0x9e3779b97f4a7c15ull) ^ static_cast<std::size_t>(k.face);
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : SdlCanvas(renderer, Options{}) {}

// Only a missing renderer throws. If SDL_ttf fails to start, shapes still draw, while font()
// returns null and text() skips its strings.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Options options) : renderer_(renderer), options_(std::move(options)) {
  if (renderer_ == nullptr) throw std::invalid_argument("SdlCanvas: no renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    fontError_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
  }
  // Gives fit_ a usable value before the first begin(), which computes it again with the reserved
  // bottom strip.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  fit_ = fitFrame(w, h);
}

// The renderer must still exist here, because the cached textures belong to it. Fonts have to be
// closed before TTF_Quit shuts the library down.
SdlCanvas::~SdlCanvas() {
  for (auto& [key, entry] : texts_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
  for (auto& [key, entry] : fonts_) {
    if (entry.font != nullptr) TTF_CloseFont(entry.font);
  }
  if (ttfReady_) TTF_Quit();
}

void SdlCanvas::begin(Color background) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Computed anew each frame so that a resized output is followed. It must come before
  // directTarget(), which compares the surface's size with it.
  fit_ = fitFrame(w, h, reservedBottom_);
  ++frame_;
  mesh_.clear();
  SDL_Surface* direct = options_.shapes == ShapePath::Auto ? directTarget() : nullptr;
  coverage_ = direct != nullptr;
  const SDL_Color bg = toSdl(background);
  if (coverage_) {
    banded_.begin(direct, bg);  // the background too is drawn band by band
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
  }
  // The clip rectangle depends on fit_, so it is set again after each new fit.
  applyClip();
}

void SdlCanvas::setClipToFrame(bool enabled) {
  // Shapes already in mesh_ were drawn under the old clip and must reach the renderer before it
  // changes.
  flush();
  clipToFrame_ = enabled;
  applyClip();
}

void SdlCanvas::applyClip() {
  if (clipToFrame_) {
    const PixelRect f = framePixels(fit_);
    const SDL_Rect rect{f.x, f.y, f.w, f.h};
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

// The same region that applyClip() sets on the renderer, for the banded path, which takes its clip
// with each call.
PixelRect SdlCanvas::clip() const {
  return clipToFrame_ ? framePixels(fit_) : PixelRect{0, 0, fit_.surfaceWidth, fit_.surfaceHeight};
}

void SdlCanvas::line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) {
  // Points go through the full mapping, while lengths such as width and radius are only multiplied
  // by the scale.
  const Vec2 a = worldToSurface(fit_, p0), b = worldToSurface(fit_, p1);
  if (coverage_) {
    banded_.line(a, b, width * fit_.scale, toSdl(c0), toSdl(c1), clip());
  } else {
    mesh_.line(a, b, width * fit_.scale, toSdl(c0), toSdl(c1));
  }
}

void SdlCanvas::disc(Vec2 centre, float radius, Color color) {
  const Vec2 c = worldToSurface(fit_, centre);
  if (coverage_) {
    banded_.disc(c, radius * fit_.scale, toSdl(color), clip());
  } else {
    mesh_.disc(c, radius * fit_.scale, toSdl(color));
  }
}

void SdlCanvas::ring(Vec2 centre, float radius, float width, Color color) {
  const Vec2 c = worldToSurface(fit_, centre);
  if (coverage_) {
    banded_.ring(c, radius * fit_.scale, width * fit_.scale, toSdl(color), clip());
  } else {
    mesh_.ring(c, radius * fit_.scale, width * fit_.scale, toSdl(color));
  }
}

void SdlCanvas::polygon(std::span<const Vec2> points, Color color) {
  // The buffer is a member so that its capacity is reused from one polygon to the next.
  points_.clear();
  for (const Vec2 p : points) points_.push_back(worldToSurface(fit_, p));
  if (coverage_) {
    banded_.polygon(points_, toSdl(color), clip());
  } else {
    mesh_.polygon(points_, toSdl(color));
  }
}

void SdlCanvas::text(const std::string& text, Vec2 at, float size, Color color, TextAlign align) {
  this->text(text, at, size, color, align, FontFace::Regular);
}

void SdlCanvas::text(const std::string& text, Vec2 at, float size, Color color, TextAlign align, FontFace face) {
  if (text.empty() || !finite(at) || !std::isfinite(size) || !(size > 0)) return;
  const SDL_Color c = toSdl(color);
  // Tested after rounding to 8 bits: an alpha of 0.001 becomes 0 and returns before any font or
  // string is cached.
  if (c.a == 0) return;
  const double pixels = static_cast<double>(size) * fit_.scale;
  // Written as a negation so that NaN is refused too. Size 20 at scale 2 gives 40 pixels; size 0.4
  // gives 0.8 and is skipped.
  if (!(pixels >= 1) || pixels > kMaxTextPixels) return;
  const int pixelSize = static_cast<int>(std::lround(pixels));
  const FontEntry* f = font(face, pixelSize);
  if (f == nullptr) return;
  const TextEntry* t = renderedText(text, face, pixelSize);
  if (t == nullptr) return;

  const Vec2 p = worldToSurface(fit_, at);
  float left = p.x;
  if (align == TextAlign::Center) left -= t->width / 2.0f;
  if (align == TextAlign::Right) left -= static_cast<float>(t->width);
  // Capitals are centred on the anchor: the baseline sits half a cap height below it.
  const float top = p.y + f->capHeight / 2.0f - static_cast<float>(f->ascent);
  // Keeps the conversions to int below within range.
  if (std::abs(left) > kMaxTextOffset || std::abs(top) > kMaxTextOffset) return;

  // With the anchor at y 100, a cap height of 22 and an ascent of 30, top is 100 + 11 - 30 = 81.
  // The baseline is then at 111 and capitals span 89 to 111, centred on 100. The rectangle has the
  // string's own size, so the copy is not scaled.
  const SDL_Rect dst{static_cast<int>(std::floor(left + 0.5f)), static_cast<int>(std::floor(top + 0.5f)), t->width,
                     t->height};
  if (coverage_) {
    // The mask points into the cache entry. Entries are erased in evictTexts(), which end() calls
    // after banded_.draw(), so the pointer holds for the whole frame.
    banded_.text(TextMask{t->alpha.empty() ? nullptr : t->alpha.data(), t->width, t->height}, dst.x, dst.y, c, clip());
    return;
  }
  flush();  // shapes drawn before the text stay below it
  // Modulation stays with the shared texture, so both values are set for each draw; otherwise an
  // earlier use's colour would carry over.
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

// Leftover triangles and banded drawing must land before the present, and eviction comes last,
// once nothing in this frame needs a cached string.
void SdlCanvas::end() {
  flush();
  if (coverage_) {
    banded_.draw();
  }
  SDL_RenderPresent(renderer_);
  evictTexts();
}

void SdlCanvas::flush() {
  if (mesh_.empty()) return;
  const auto& v = mesh_.vertices();
  const auto& idx = mesh_.indices();
  if (software_) {
    // SDL's software triangles blend through a temporary surface each; opaque interiors
    // skip that by drawing unblended.
    for (const FeatherMesh::Run& run : mesh_.runs()) {
      // Each run is submitted separately, in order, because the blend mode applies to a whole
      // SDL_RenderGeometry call.
      SDL_SetRenderDrawBlendMode(renderer_, run.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data() + run.firstIndex,
                         run.indexCount);
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
  // Emptied once submitted, or the next flush would draw these triangles again.
  mesh_.clear();
}

// Returns the surface that may be written directly, or null to use the mesh path. While a texture
// is the render target, drawing belongs in that texture, so no surface is offered.
SDL_Surface* SdlCanvas::directTarget() const {
  if (!software_ || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
  SDL_Surface* surface = options_.directSurface;
  if (surface == nullptr) {
    // A software renderer of a window draws into the window's surface.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  }
  // A surface that needs locking has no pixel pointer valid outside a lock, and one of another
  // size would not match the coordinates and clip taken from fit_.
  if (!pixel_ops::supported(surface) || SDL_MUSTLOCK(surface) || surface->w != fit_.surfaceWidth ||
      surface->h != fit_.surfaceHeight) {
    return nullptr;
  }
  return surface;
}

// Opens a face once per pixel size and keeps it until the destructor. Null means the font is
// unavailable.
const SdlCanvas::FontEntry* SdlCanvas::font(FontFace face, int pixelSize) {
  if (!ttfReady_) return nullptr;
  const auto key = std::pair{face, pixelSize};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    FontEntry entry;
    const std::string& path = face == FontFace::Bold ? options_.boldFont : options_.regularFont;
    entry.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (entry.font == nullptr) {
      // Remembered as missing, so a bad font path costs one attempt, not one a frame.
      if (fontError_.empty()) {
        fontError_ = "cannot open font " + path + ": " + TTF_GetError();
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", fontError_.c_str());
      }
    } else {
      entry.ascent = TTF_FontAscent(entry.font);
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      // For 'H', maxy is its height above the baseline. Without metrics, 0.73 of the pixel size
      // stands in: 40 gives 29.2, so 29.
      entry.capHeight = TTF_GlyphMetrics32(entry.font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                            ? maxy
                            : static_cast<int>(std::lround(pixelSize * 0.73));
    }
    it = fonts_.emplace(key, entry).first;
  }
  return it->second.font != nullptr ? &it->second : nullptr;
}

// A string that fails to render is cached with a null texture, so drawing it each frame does not
// repeat the attempt.
const SdlCanvas::TextEntry* SdlCanvas::renderedText(const std::string& text, FontFace face, int pixelSize) {
  TextKey key{text, pixelSize, face};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextEntry entry;
    const FontEntry* f = font(face, pixelSize);
    // White, so that one texture serves every colour through colour and alpha modulation.
    SDL_Surface* surface = f != nullptr ? TTF_RenderUTF8_Blended(f->font, text.c_str(), SDL_Color{255, 255, 255, 255})
                                        : nullptr;
    if (surface != nullptr) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.width = surface->w;
      entry.height = surface->h;
      // Only a software renderer can take the banded path, so other renderers skip the cost of
      // this copy.
      if (software_) entry.alpha = coverageOf(surface);
      SDL_FreeSurface(surface);
      if (entry.texture != nullptr) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    it = texts_.emplace(std::move(key), entry).first;
  }
  // Stamped on hits as well as new entries; evictTexts() judges age by it.
  it->second.lastUsed = frame_;
  return it->second.texture != nullptr ? &it->second : nullptr;
}

// Runs in full on every 64th frame, or at once when the cache is over its limit. A string last
// drawn in frame 100 survives the pass at 640, as 700 is not below it, and goes at 704.
void SdlCanvas::evictTexts() {
  const bool full = texts_.size() > kMaxCachedTexts;
  if (!full && frame_ % 64 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // When full, strings drawn in this frame stay even if they alone exceed the limit, as the next
    // frame will probably want them.
    const bool stale = full ? it->second.lastUsed < frame_ : it->second.lastUsed + kKeepTextFrames < frame_;
    if (stale) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tracery::platform
