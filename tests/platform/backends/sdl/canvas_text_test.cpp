// Text through the offscreen canvas: placed in its box per alignment, at any pixel density,
// tinted from one cached rendering, layered in drawing order.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "canvas_test_support.h"

namespace tracery::platform {
namespace {

constexpr Color kBackground{0.05f, 0.06f, 0.1f, 1};
const Rgba8 kBg = rgba(kBackground);
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Box {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;  // inclusive; empty when x0 > x1
  bool empty() const { return x0 > x1; }
};

// The bounding box of every pixel that differs from the background.
Box inkBox(const OffscreenTarget& target) {
  Box b;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      if (distance(target.pixel(x, y), kBg) <= 8) continue;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
  }
  return b;
}

// The advance width of a string in pixels, measured by SDL_ttf on its own.
int advanceWidth(const std::string& text, int pixelSize) {
  EXPECT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont(kRegular, pixelSize);
  EXPECT_NE(font, nullptr);
  int w = 0, h = 0;
  if (font != nullptr) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  TTF_CloseFont(font);
  TTF_Quit();
  return w;
}

struct TextCase {
  std::string name;
  std::string text;
  Vec2 at;
  float size;
  TextAlign align;
  int width = 480, height = 800;
};

class CanvasText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CanvasText, InkStaysInsideTheExpectedBox) {
  const TextCase& c = GetParam();
  OffscreenTarget target(c.width, c.height);
  SdlCanvas& canvas = target.canvas();
  const Color color{1, 235 / 255.0f, 4 / 255.0f, 1};
  canvas.begin(kBackground);
  canvas.text(c.text, c.at, c.size, color, c.align);
  canvas.end();

  const FrameFit& fit = target.canvas().fit();
  const Vec2 anchor = worldToSurface(fit, c.at);
  const float px = c.size * fit.scale;
  const float w = static_cast<float>(advanceWidth(c.text, static_cast<int>(std::lround(px))));
  const float left = c.align == TextAlign::Left ? anchor.x : c.align == TextAlign::Center ? anchor.x - w / 2 : anchor.x - w;
  // Capitals and figures stand about 0.73 of the size tall, centred on the anchor.
  const float halfCap = 0.365f * px, slack = 2 + 0.03f * px;

  const Box ink = inkBox(target);
  ASSERT_FALSE(ink.empty()) << "nothing drawn";
  EXPECT_GE(ink.x0, left - slack);
  EXPECT_LE(ink.x1 + 1, left + w + slack);
  EXPECT_GE(ink.y0, anchor.y - halfCap - slack);
  EXPECT_LE(ink.y1 + 1, anchor.y + halfCap + slack);
  // And it fills the box: not drawn small, clipped or elsewhere.
  EXPECT_GE(ink.x1 + 1 - ink.x0, w - 0.3f * px);
  EXPECT_GE(ink.y1 + 1 - ink.y0, 1.6f * halfCap);
  // Stems are fully covered, so the text's own colour is there.
  int best = 255;
  for (int y = ink.y0; y <= ink.y1; ++y) {
    for (int x = ink.x0; x <= ink.x1; ++x) best = std::min(best, distance(target.pixel(x, y), rgba(color)));
  }
  EXPECT_LE(best, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasText,
    ::testing::Values(TextCase{"centred", "Level : 108", {0, 2}, 0.4f, TextAlign::Center},
                      TextCase{"left", "MM : 88", {-2, 0}, 0.3f, TextAlign::Left},
                      TextCase{"right", "MM : 88", {2.2f, -1}, 0.3f, TextAlign::Right},
                      TextCase{"centred_off_pixel", "HIT", {0.123f, -2.345f}, 0.5f, TextAlign::Center},
                      TextCase{"high_density", "Level : 108", {0, 2}, 0.4f, TextAlign::Center, 960, 1600},
                      TextCase{"letterboxed", "Perfect!", {0, 0}, 0.4f, TextAlign::Center, 1200, 700}),
    [](const auto& param) { return param.param.name; });

TEST(CanvasTextCache, RendersEachStringOnceWhateverItsColour) {
  OffscreenTarget target(480, 800);
  SdlCanvas& canvas = target.canvas();
  for (int frame = 0; frame < 5; ++frame) {
    canvas.begin(kBackground);
    canvas.text("Level : 1", {0, 0}, 0.3f, {1, 1, 1, 1}, TextAlign::Center);
    canvas.text("Level : 1", {0, 1}, 0.3f, {1, 0, 0, frame / 5.0f}, TextAlign::Left);
    canvas.end();
  }
  EXPECT_EQ(canvas.cachedTexts(), 1u);
  canvas.begin(kBackground);
  canvas.text("Level : 1", {0, 0}, 0.5f, {1, 1, 1, 1}, TextAlign::Center);
  canvas.text("Level : 1", {0, 0}, 0.3f, {1, 1, 1, 1}, TextAlign::Center, FontFace::Bold);
  canvas.end();
  EXPECT_EQ(canvas.cachedTexts(), 3u);
  // Strings no longer drawn are let go after a while.
  for (int frame = 0; frame < 700; ++frame) {
    canvas.begin(kBackground);
    canvas.text("other", {0, 0}, 0.3f, {1, 1, 1, 1}, TextAlign::Center);
    canvas.end();
  }
  EXPECT_EQ(canvas.cachedTexts(), 1u);
}

TEST(CanvasTextOrder, TextLayersWithShapesInDrawingOrder) {
  OffscreenTarget target(480, 800);
  SdlCanvas& canvas = target.canvas();
  canvas.begin(kBackground);
  canvas.disc({0, 0}, 1, {1, 0, 0, 1});
  canvas.text("H", {0, 0}, 0.6f, {1, 1, 1, 1}, TextAlign::Center);  // over the disc
  canvas.text("H", {0, 2}, 0.6f, {1, 1, 1, 1}, TextAlign::Center);
  canvas.disc({0, 2}, 1, {1, 0, 0, 1});  // hides the second text
  canvas.end();
  int whiteOverDisc = 0, whiteUnderDisc = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 480; ++x) {
      if (distance(target.pixel(x, y), {255, 255, 255, 255}) > 8) continue;
      (y > 300 ? whiteOverDisc : whiteUnderDisc)++;
    }
  }
  EXPECT_GT(whiteOverDisc, 100);
  EXPECT_EQ(whiteUnderDisc, 0);
}

TEST(CanvasTextFont, MissingFontDrawsNoTextAndSaysWhy) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    SdlCanvas::Options options;
    options.regularFont = "/nonexistent/font.ttf";
    SdlCanvas canvas(renderer, options);
    for (int frame = 0; frame < 2; ++frame) {
      canvas.begin(kBackground);
      canvas.text("Level", {0, 0}, 0.4f, {1, 1, 1, 1}, TextAlign::Center);
      canvas.disc({0, -2}, 0.2f, {1, 1, 1, 1});
      canvas.end();
    }
    EXPECT_NE(canvas.fontError().find("/nonexistent/font.ttf"), std::string::npos) << canvas.fontError();
  }
  // The disc is there, the text is not.
  const auto* px = static_cast<const std::uint32_t*>(surface->pixels);
  EXPECT_EQ(px[400 * 480 + 240] & 0xffffff, 0x0d0f1au);  // background where the text would be
  EXPECT_EQ(px[600 * 480 + 240] & 0xffffff, 0xffffffu);  // the disc
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tracery::platform
