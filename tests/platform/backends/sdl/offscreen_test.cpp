/*
 * Exercises drawing without a window: a target is made at a given size, its canvas draws between
 * begin and end, and the result is read back pixel by pixel or through a PNG file. Bad sizes
 * throw, whereas a failed write is reported by the return value and an optional message.
 */
#include "platform/backends/sdl/offscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace tracery::platform {
namespace {

TEST(Offscreen, DefaultsToTwiceTheDesignFrame) {
  OffscreenTarget target;
  EXPECT_EQ(target.width(), 960);
  EXPECT_EQ(target.height(), 1600);
  target.canvas().begin({0, 0, 0, 1});
  target.canvas().end();
  EXPECT_FLOAT_EQ(target.canvas().fit().scale, 200);
}

TEST(Offscreen, RejectsImpossibleSizes) {
  EXPECT_THROW(OffscreenTarget(0, 100), std::invalid_argument);
  EXPECT_THROW(OffscreenTarget(100, -1), std::invalid_argument);
  EXPECT_THROW(OffscreenTarget(100, OffscreenTarget::kMaxSide + 1), std::invalid_argument);
}

TEST(Offscreen, WritesThePixelsAsPng) {
  OffscreenTarget target(48, 80);
  SdlCanvas& canvas = target.canvas();
  canvas.begin({0, 0, 1, 1});
  // At 48 x 80 one world unit is 10 pixels, so the centre lands at (24 - 12, 40 - 20) = (12, 20)
  // with a radius of 8. Of the pixels compared below, (12, 20) and (13, 25) are inside the disc
  // and (40, 70) is background.
  canvas.disc({-1.2f, 2}, 0.8f, {1, 0, 0, 1});
  canvas.end();
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const auto path = std::filesystem::temp_directory_path() / ("tracery_offscreen_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(target.writePng(path.string(), &error)) << error;

  int w = 0, h = 0, channels = 0;
  // The last argument forces three bytes per pixel whatever the file holds, which the offsets
  // below depend on; alpha is therefore not compared.
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 80);
  for (const auto& [x, y] : {std::pair{12, 20}, std::pair{40, 70}, std::pair{13, 25}}) {
    const Rgba8 p = target.pixel(x, y);
    const unsigned char* q = data + (y * w + x) * 3;
    EXPECT_EQ(q[0], p.r);
    EXPECT_EQ(q[1], p.g);
    EXPECT_EQ(q[2], p.b);
  }
  EXPECT_EQ(data[(20 * w + 12) * 3], 255);     // the disc
  EXPECT_EQ(data[(70 * w + 40) * 3 + 2], 255);  // the background
  stbi_image_free(data);
  std::filesystem::remove(path);
}

TEST(Offscreen, UnwritablePathIsAnErrorNotACrash) {
  OffscreenTarget target(16, 16);
  std::string error;
  EXPECT_FALSE(target.writePng("/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(target.writePng("/nonexistent-dir/shot.png"));  // no error slot: still fine
}

TEST(Offscreen, PixelsOutsideTheSurfaceAreTransparent) {
  OffscreenTarget target(16, 16);
  target.canvas().begin({1, 1, 1, 1});
  target.canvas().end();
  EXPECT_EQ(target.pixel(-1, 0), Rgba8{});
  EXPECT_EQ(target.pixel(0, 16), Rgba8{});
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(target.pixel(15, 15), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace tracery::platform
