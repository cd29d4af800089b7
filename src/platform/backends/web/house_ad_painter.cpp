/*
 * Paints house adverts as plain Canvas calls in world units and holds no state beyond the colours,
 * so equal inputs give equal pictures. The banner strip goes first and the full-screen card over
 * it. Text width is estimated from the length of the string, not measured, and the helpers shrink
 * or wrap text by that estimate.
 */
#include "platform/backends/web/house_ad_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backends/web/emblem.h"
#include "platform/frame_fit.h"

namespace tracery::platform {

namespace {

// Average advance of a character of a sans-serif font, in font sizes: enough to keep a line
// inside its box without measuring text.
constexpr float kCharAdvance = 0.56f;

// Fractions run down from the frame's top-left corner while world y runs up, so fy is subtracted:
// (0, 0) is the top-left corner and fy = 1 lies a full frame height below it.
Vec2 fromFraction(double fx, double fy) {
  return {kFrameLeft + static_cast<float>(fx) * kFrameWidth, kFrameTop - static_cast<float>(fy) * kFrameHeight};
}

void rect(Canvas& canvas, Vec2 topLeft, Vec2 bottomRight, Color color) {
  const std::array<Vec2, 4> corners{topLeft, Vec2{bottomRight.x, topLeft.y}, bottomRight,
                                    Vec2{topLeft.x, bottomRight.y}};
  canvas.polygon(corners, color);
}

// The text size at most `size` at which `text` fits in `width`.
float fitting(const std::string& text, float size, float width) {
  // size() counts bytes, so accented or other multi-byte characters make the estimate larger and
  // the text smaller. Twenty letters at size 0.5 come to 5.6 units; in a width of 3.6 the size
  // drops to 3.6 / 11.2, about 0.32.
  const float natural = static_cast<float>(text.size()) * kCharAdvance * size;
  return natural > width ? width / (static_cast<float>(text.size()) * kCharAdvance) : size;
}

// Words of `text` gathered into lines of at most `width` at `size`.
std::vector<std::string> wrap(const std::string& text, float size, float width) {
  // A width of 3.5 at size 0.2 gives 3.5 / 0.112, so 31 characters. The minimum of 1 covers a box
  // narrower than one character.
  const auto perLine = std::max<std::size_t>(1, static_cast<std::size_t>(width / (kCharAdvance * size)));
  std::vector<std::string> lines;
  std::string line, word;
  // Moves the pending word onto the line, first closing the line if the word and its space would
  // not fit. A word longer than a whole line is not split but gets a line of its own. Empty words
  // are skipped, so repeated spaces collapse into one.
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > perLine) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ') flushWord();
    else word += c;
  }
  // The last word has no space after it to flush it. An empty text yields no lines.
  flushWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Rounds up, so 2.1 shows as 3 and a countdown holds its last second until it ends. The small
// subtraction stops floating-point noise just above 3 from showing as 4.
int wholeSeconds(double seconds) { return std::max(0, static_cast<int>(std::ceil(seconds - 1e-9))); }

}  // namespace

void HouseAdPainter::paint(Canvas& canvas, const std::optional<ads::HouseOverlay>& overlay,
                           const ads::HouseBanner& banner) const {
  if (banner.visible) paintBanner(canvas, banner);
  if (overlay) paintOverlay(canvas, *overlay);
}

void HouseAdPainter::paintBanner(Canvas& canvas, const ads::HouseBanner& banner) const {
  const float h = std::clamp(static_cast<float>(banner.heightFraction), 0.0f, 1.0f) * kFrameHeight;
  if (h <= 0) return;
  const bool top = banner.position == ads::AdPosition::Top;
  // Top strips hang from the frame's top edge, bottom strips stand on its bottom edge.
  const float y0 = top ? kFrameTop : kFrameBottom + h;  // the strip's upper edge
  rect(canvas, {kFrameLeft, y0}, {kFrameRight, y0 - h}, look_.strip);
  // The dividing line goes on the side that faces the game: the lower edge of a top strip, the
  // upper edge of a bottom one.
  const float edge = top ? y0 - h : y0;
  canvas.line({kFrameLeft, edge}, {kFrameRight, edge}, 0.02f, look_.accent, look_.title);

  const float middle = y0 - h / 2;
  // The emblem spans about 0.2 to 1.0 of the strip's height from the left, which is why the text
  // starts at 1.2.
  drawEmblem(canvas, {kFrameLeft + h * 0.6f, middle}, h * 0.8f);
  const float textLeft = kFrameLeft + h * 1.2f;
  const float room = kFrameRight - 0.12f - textLeft;
  const ads::HousePromotion& p = banner.promotion;
  canvas.text(p.name, {textLeft, middle + h * 0.2f}, fitting(p.name, h * 0.32f, room), look_.title, TextAlign::Left);
  canvas.text(p.line, {textLeft, middle - h * 0.2f}, fitting(p.line, h * 0.22f, room), look_.text, TextAlign::Left);
  canvas.text("Ad", {kFrameRight - 0.06f, y0 - 0.1f}, 0.1f, look_.muted, TextAlign::Right);
}

void HouseAdPainter::paintOverlay(Canvas& canvas, const ads::HouseOverlay& overlay) const {
  rect(canvas, {kFrameLeft, kFrameTop}, {kFrameRight, kFrameBottom}, look_.scrim);

  // The card.
  const Vec2 cardTopLeft{-2.0f, 2.3f}, cardBottomRight{2.0f, -2.3f};
  rect(canvas, cardTopLeft, cardBottomRight, look_.card);
  const std::array<Vec2, 4> corners{cardTopLeft, Vec2{cardBottomRight.x, cardTopLeft.y}, cardBottomRight,
                                    Vec2{cardTopLeft.x, cardBottomRight.y}};
  // The modulo joins the last corner back to the first, closing the outline.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    canvas.line(corners[i], corners[(i + 1) % corners.size()], 0.03f, look_.cardEdge, look_.cardEdge);
  }
  canvas.text("Ad", {cardTopLeft.x + 0.15f, cardTopLeft.y - 0.2f}, 0.14f, look_.muted, TextAlign::Left);

  drawEmblem(canvas, {0.0f, 1.05f}, 1.6f);
  const ads::HousePromotion& p = overlay.promotion;
  canvas.text(p.name, {0.0f, -0.15f}, fitting(p.name, 0.5f, 3.6f), look_.title, TextAlign::Center);
  float y = -0.75f;
  // Four lines fit above the reward status at -1.95: they sit at -0.75, -1.07, -1.39 and -1.71.
  for (const std::string& line : wrap(p.line, 0.2f, 3.5f)) {
    canvas.text(line, {0.0f, y}, 0.2f, look_.text, TextAlign::Center);
    y -= 0.32f;
  }
  if (overlay.format == ads::AdFormat::Rewarded) {
    // A countdown at or below zero reads as earned even if the flag is not set yet.
    const std::string status = overlay.rewardEarned || overlay.secondsUntilReward <= 0
                                   ? "Reward earned: close to skip the level"
                                   : "Reward in " + std::to_string(wholeSeconds(overlay.secondsUntilReward)) + " s";
    canvas.text(status, {0.0f, -1.95f}, fitting(status, 0.2f, 3.6f), look_.accent, TextAlign::Center);
  }

  // The close control: a cross once it works, the seconds to wait until then.
  const ads::HouseOverlay::Rect& r = overlay.closeControl;
  const Vec2 c = fromFraction(r.x + r.width / 2, r.y + r.height / 2);
  // The radius is 0.4 of the shorter side, measured in world units because the two fractions have
  // different scales. A control of 0.8 by 0.6 units gets a radius of 0.24, inside its rectangle.
  const float radius =
      std::min(static_cast<float>(r.width) * kFrameWidth, static_cast<float>(r.height) * kFrameHeight) * 0.4f;
  if (radius <= 0) return;
  canvas.disc(c, radius, look_.card);
  if (overlay.closeEnabled) {
    canvas.ring(c, radius, 0.03f, look_.text);
    const float d = radius * 0.42f;
    canvas.line({c.x - d, c.y - d}, {c.x + d, c.y + d}, 0.045f, look_.text, look_.text);
    canvas.line({c.x - d, c.y + d}, {c.x + d, c.y - d}, 0.045f, look_.text, look_.text);
  } else {
    canvas.ring(c, radius, 0.03f, look_.muted);
    // A rewarded advert counts down to its reward, other formats to the moment they can be closed.
    const double wait = overlay.format == ads::AdFormat::Rewarded ? overlay.secondsUntilReward
                                                                  : overlay.secondsUntilClose;
    canvas.text(std::to_string(wholeSeconds(wait)), c, radius * 0.9f, look_.muted, TextAlign::Center);
  }
}

}  // namespace tracery::platform
