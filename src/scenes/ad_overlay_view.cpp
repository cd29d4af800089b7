/*
 * Draws the advert banner and the overlay card, and tells whether a press belongs to them. draw()
 * paints the banner first, so the card's scrim covers it; takesPress() tests the same areas. The
 * methods keep no state and work from the overlay, banner and screen fit passed in. Surface y runs
 * down while world y runs up, so points go through surfaceToWorld or the fraction helpers. A
 * bottom banner fills the strip reserved below the frame, and a top one lies over the frame
 * itself.
 */
#include "scenes/ad_overlay_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "board/line_colors.h"
#include "platform/ads/house_network.h"
#include "platform/canvas.h"
#include "platform/frame_fit.h"
#include "scenes/shapes.h"
#include "scenes/theme.h"

namespace tracery {

using platform::Canvas;
using platform::Color;
using platform::TextAlign;
using platform::Vec2;
namespace ads = platform::ads;

namespace {

// Average advance of a character of DejaVu Sans in font sizes: enough to keep a line inside
// its box without measuring text (which the canvas interface does not offer).
constexpr float kCharAdvance = 0.55f;

constexpr Color kCardColor = theme::kSurfaceColor;
constexpr Color kAdScrim{theme::kBackground.r, theme::kBackground.g, theme::kBackground.b, 0.94f};

// The inverse of frameFraction: fractions start at the frame's top left with y downwards, so (0.5,
// 0.5) is the frame's centre.
Vec2 fromFraction(double fx, double fy) {
  return {platform::kFrameLeft + static_cast<float>(fx) * platform::kFrameWidth,
          platform::kFrameTop - static_cast<float>(fy) * platform::kFrameHeight};
}

void rect(Canvas& c, Vec2 topLeft, Vec2 bottomRight, Color color) {
  const std::array<Vec2, 4> corners{topLeft, Vec2{bottomRight.x, topLeft.y}, bottomRight,
                                    Vec2{topLeft.x, bottomRight.y}};
  c.polygon(corners, color);
}

// Builds the outline from four quarter arcs of eight points each, anticlockwise from the right end
// of the top-right corner. The straight sides are the polygon's edges between one arc and the
// next.
void roundedRect(Canvas& c, Vec2 centre, float halfW, float halfH, float r, Color color) {
  constexpr int kSteps = 7;
  // A radius beyond the shorter half side would make the arc centres cross; at exactly that length
  // the ends become half circles.
  r = std::clamp(r, 0.0f, std::min(halfW, halfH));
  std::array<Vec2, 4 * (kSteps + 1)> points;
  std::size_t n = 0;
  const std::array<Vec2, 4> corners{Vec2{halfW - r, halfH - r}, Vec2{-halfW + r, halfH - r},
                                    Vec2{-halfW + r, -halfH + r}, Vec2{halfW - r, -halfH + r}};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= kSteps; ++i) {
      // k counts whole quarter turns and i / kSteps the part of the next, so k = 1 with i = 7
      // gives half a turn.
      const float a = (static_cast<float>(k) + static_cast<float>(i) / kSteps) * 1.5707964f;
      const Vec2 o = corners[static_cast<std::size_t>(k)];
      points[n++] = {centre.x + o.x + r * std::cos(a), centre.y + o.y + r * std::sin(a)};
    }
  }
  c.polygon(points, color);
}

// The text size, at most `size`, at which `text` fits in `width`.
float fitting(std::string_view text, float size, float width) {
  // Twenty characters at size 0.52 come to 5.72; for a width of 3.5 the size drops to about 0.32.
  // size() counts bytes, so a multi-byte character counts more than once and the text errs towards
  // smaller.
  const float natural = static_cast<float>(text.size()) * kCharAdvance * size;
  return natural > width && !text.empty() ? width / (static_cast<float>(text.size()) * kCharAdvance) : size;
}

// Words of `text` gathered into lines of at most `width` at `size`.
std::vector<std::string> wrap(std::string_view text, float size, float width) {
  // At size 0.21 and width 3.5 a line holds 30 characters. A longer word is not split: it gets a
  // line to itself and runs over the width.
  const auto perLine = std::max<std::size_t>(1, static_cast<std::size_t>(width / (kCharAdvance * size)));
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    // Leading, doubled or trailing spaces give an empty word, which must not add a blank to the
    // line.
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > perLine) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char ch : text) {
    if (ch == ' ') {
      flushWord();
    } else {
      word += ch;
    }
  }
  // The last word may have no space after it to flush it.
  flushWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The small "Ad" mark every advert carries.
void adMark(Canvas& c, Vec2 centre, float height) {
  // Half as wide as the height and half as high again makes a pill twice as wide as it is tall.
  roundedRect(c, centre, height * 1.0f, height / 2, height / 2, theme::kEdgeColor);
  c.text("Ad", centre, height * 0.62f, theme::kMutedTextColor, TextAlign::Center);
}

}  // namespace

int AdOverlayView::wholeSeconds(double seconds) {
  // NaN and the infinities end here too, as converting them to int would be undefined.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  // Rounds up, so 2.1 shows as 3 and the count does not reach 0 early. The 1e-9 stops a rounding
  // error just above 3 from showing 4, and the cap keeps the cast within int.
  return static_cast<int>(std::min(std::ceil(seconds - 1e-9), 1e6));
}

Vec2 AdOverlayView::frameFraction(Vec2 world) {
  return {(world.x - platform::kFrameLeft) / platform::kFrameWidth,
          (platform::kFrameTop - world.y) / platform::kFrameHeight};
}

float AdOverlayView::reservedBottom(const ads::HouseBanner& banner) {
  // A top banner overlaps the frame, so it needs no room below it.
  if (banner.position != ads::AdPosition::Bottom) return 0;
  return static_cast<float>(std::clamp(banner.heightFraction, 0.0, static_cast<double>(platform::kMaxReservedBottom)));
}

bool AdOverlayView::bannerContains(const ads::HouseBanner& banner, const platform::FrameFit& screen, Vec2 at) {
  // The range test is negated as a whole so that a NaN x is refused as well.
  if (!banner.visible || !(at.x >= 0 && at.x <= static_cast<float>(screen.surfaceWidth))) return false;
  if (banner.position == ads::AdPosition::Bottom) {
    return screen.reserved > 0 && at.y >= screen.surfaceHeight - screen.reserved && at.y <= screen.surfaceHeight;
  }
  // A top banner lies over the frame's top, across the frame.
  const Vec2 f = frameFraction(platform::surfaceToWorld(screen, at));
  // The same clamp as in draw(), so the area that takes presses matches the strip painted.
  const auto h = static_cast<float>(std::clamp(banner.heightFraction, 0.0, 1.0));
  return f.x >= 0 && f.x <= 1 && f.y >= 0 && f.y <= h;
}

bool AdOverlayView::takesPress(const std::optional<ads::HouseOverlay>& overlay, const ads::HouseBanner& banner,
                               const platform::FrameFit& screen, Vec2 at) {
  // An open overlay takes a press wherever it lands, even outside the card.
  return overlay.has_value() || bannerContains(banner, screen, at);
}

void AdOverlayView::draw(Canvas& canvas, const std::optional<ads::HouseOverlay>& overlay,
                         const ads::HouseBanner& banner, const platform::FrameFit& screen) {
  if (banner.visible) {
    const float W = static_cast<float>(screen.surfaceWidth), H = static_cast<float>(screen.surfaceHeight);
    if (banner.position == ads::AdPosition::Bottom) {
      // The strip the frame was fitted above, the whole width of the screen.
      drawBanner(canvas, banner, platform::surfaceToWorld(screen, {0, H - screen.reserved}),
                 platform::surfaceToWorld(screen, {W, H}));
    } else {
      const float h = static_cast<float>(std::clamp(banner.heightFraction, 0.0, 1.0)) * platform::kFrameHeight;
      drawBanner(canvas, banner, {platform::kFrameLeft, platform::kFrameTop},
                 {platform::kFrameRight, platform::kFrameTop - h});
    }
  }
  if (overlay) drawCard(canvas, *overlay, screen);
}

void AdOverlayView::drawBanner(Canvas& c, const ads::HouseBanner& banner, Vec2 topLeft, Vec2 bottomRight) {
  const float h = topLeft.y - bottomRight.y;
  // An empty or inverted strip draws nothing; in this negated form the tests reject NaN as well.
  if (!(h > 0) || !(bottomRight.x > topLeft.x)) return;
  const bool top = banner.position == ads::AdPosition::Top;
  rect(c, topLeft, bottomRight, kCardColor);
  // The coloured line goes on the side facing the frame's middle: the lower edge of a top banner,
  // the upper edge of a bottom one.
  const float edge = top ? bottomRight.y : topLeft.y;
  c.line({topLeft.x, edge}, {bottomRight.x, edge}, 0.018f, kLineCyan, kLineYellow);

  // The content keeps to the middle of the strip, no wider than the frame.
  const float middle = topLeft.y - h / 2;
  const float left = std::max(topLeft.x, platform::kFrameLeft), right = std::min(bottomRight.x, platform::kFrameRight);
  drawEmblem(c, {left + h * 0.62f, middle}, h * 0.78f);
  const float textLeft = left + h * 1.25f;
  // The 0.5 kept free on the right holds the Ad mark, whose left end lies 0.38 from the edge.
  const float room = right - 0.5f - textLeft;
  const ads::HousePromotion& p = banner.promotion;
  c.boldText(std::string(p.name), {textLeft, middle + h * 0.17f}, fitting(p.name, h * 0.3f, room), kLineYellow,
             TextAlign::Left);
  c.text(std::string(p.line), {textLeft, middle - h * 0.2f}, fitting(p.line, h * 0.21f, room), theme::kLabelColor,
         TextAlign::Left);
  adMark(c, {right - 0.24f, topLeft.y - 0.13f}, 0.14f);
}

void AdOverlayView::drawCard(Canvas& c, const ads::HouseOverlay& overlay, const platform::FrameFit& screen) {
  // The whole screen is dimmed, the banner's strip and the bars too.
  const Vec2 corner{static_cast<float>(screen.surfaceWidth), static_cast<float>(screen.surfaceHeight)};
  rect(c, platform::surfaceToWorld(screen, {0, 0}), platform::surfaceToWorld(screen, corner), kAdScrim);

  const Vec2 centre{0.0f, -0.1f};
  const float halfW = 2.0f, halfH = 2.45f;
  // Three panels stacked from back to front: the shadow set 0.05 lower, the edge 0.012 larger so
  // that it shows as a thin border, then the face. Another order would hide the border or the
  // face.
  roundedRect(c, {centre.x, centre.y - 0.05f}, halfW + 0.02f, halfH + 0.02f, 0.24f, theme::kShadowColor);
  roundedRect(c, centre, halfW + 0.012f, halfH + 0.012f, 0.24f, theme::kEdgeColor);
  roundedRect(c, centre, halfW, halfH, 0.23f, kCardColor);
  adMark(c, {centre.x - halfW + 0.36f, centre.y + halfH - 0.3f}, 0.2f);

  drawEmblem(c, {0.0f, 1.05f}, 1.7f);
  const ads::HousePromotion& p = overlay.promotion;
  c.boldText(std::string(p.name), {0.0f, -0.3f}, fitting(p.name, 0.52f, 3.5f), kLineYellow, TextAlign::Center);
  float y = -0.9f;
  // The card is 4.0 wide, so lines of 3.5 leave a margin of 0.25 on either side.
  for (const std::string& line : wrap(p.line, 0.21f, 3.5f)) {
    c.text(line, {0.0f, y}, 0.21f, theme::kLabelColor, TextAlign::Center);
    y -= 0.33f;
  }

  if (overlay.format == ads::AdFormat::Rewarded) {
    // The countdown as five pips, one lit per whole second watched, and its words.
    const int total = static_cast<int>(ads::HouseNetwork::kRewardCountdown);
    // Either sign is enough, and left is then 0, so the whole row of pips is lit.
    const bool earned = overlay.rewardEarned || overlay.secondsUntilReward <= 0;
    const int left = earned ? 0 : std::clamp(wholeSeconds(overlay.secondsUntilReward), 0, total);
    const float pipY = -1.95f, step = 0.42f;
    for (int i = 0; i < total; ++i) {
      // Centres the row on x = 0: five pips stand at -0.84, -0.42, 0, 0.42 and 0.84.
      const Vec2 at{(static_cast<float>(i) - (total - 1) / 2.0f) * step, pipY};
      // With five pips and 3.2 seconds to go, left is 4 and only the first pip is lit.
      const bool lit = i < total - left;
      roundedRect(c, at, 0.17f, 0.05f, 0.05f, lit ? kLineYellow : theme::kEdgeColor);
    }
    const std::string status = earned ? "Reward earned: close to skip the level"
                                      : "Reward in " + std::to_string(left) + " s";
    c.text(status, {0.0f, -2.25f}, fitting(status, 0.2f, 3.6f), earned ? kLineYellow : theme::kMutedTextColor,
           TextAlign::Center);
  }

  // The close control: a cross once it works, the seconds to wait until then.
  const ads::HouseOverlay::Rect& r = overlay.closeControl;
  // The control's rectangle is given in frame fractions, so its middle is converted to world units
  // before drawing.
  const Vec2 at = fromFraction(r.x + r.width / 2, r.y + r.height / 2);
  // Sides are compared in world units because the frame's width and height scale differently. At
  // 0.42 of the shorter one, the disc stays inside the rectangle; 0.5 would touch its sides.
  const float radius = std::min(static_cast<float>(r.width) * platform::kFrameWidth,
                                static_cast<float>(r.height) * platform::kFrameHeight) *
                       0.42f;
  if (!(radius > 0)) return;
  c.disc(at, radius, kCardColor);
  if (overlay.closeEnabled) {
    c.ring(at, radius, 0.03f, theme::kLabelColor);
    // Each stroke reaches about 0.57 of the radius from the centre, which keeps the cross clear of
    // the ring.
    const float d = radius * 0.4f;
    c.line({at.x - d, at.y - d}, {at.x + d, at.y + d}, 0.045f, theme::kLabelColor, theme::kLabelColor);
    c.line({at.x - d, at.y + d}, {at.x + d, at.y - d}, 0.045f, theme::kLabelColor, theme::kLabelColor);
  } else {
    c.ring(at, radius, 0.03f, theme::kMutedTextColor);
    c.text(std::to_string(wholeSeconds(overlay.secondsUntilClose)), at, radius * 0.95f, theme::kMutedTextColor,
           TextAlign::Center);
  }
}

}  // namespace tracery
