#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/level_controller.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/shape_library.h"
#include "platform/sprite_renderer.h"
#include "render_fixture.h"
#include "scenes/shapes.h"

namespace tracery::testing {
namespace {

using platform::Vec2;

Vec2 xy(platform::Vec3 p) { return {p.x, p.y}; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

void forEachObject(platform::GameObject& o, const std::function<void(platform::GameObject&)>& f) {
  f(o);
  for (platform::GameObject* child : o.children()) forEachObject(*child, f);
}

class Screens : public RenderTest, public ::testing::WithParamInterface<const char*> {};

// Every screen draws a real picture, and every sprite on it, shown or waiting, has its art.
TEST_P(Screens, DrawnWithArtForEverySprite) {
  hw.loadScene("MainMenu");
  hw.loadScene(GetParam());
  hw.frames(2);
  render();
  EXPECT_GT(drawnShare(), 0.04) << GetParam() << " is nearly blank";

  int sprites = 0;
  for (platform::GameObject* root : hw.world().roots()) {
    forEachObject(*root, [&](platform::GameObject& o) {
      if (const auto* s = o.getComponent<platform::SpriteRenderer>()) {
        ++sprites;
        EXPECT_NE(platform::ShapeLibrary::find(s->shape), nullptr) << o.name() << " draws unknown shape '" << s->shape << "'";
      }
    });
  }
  EXPECT_GT(sprites, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Screens, ::testing::Values("MainMenu", "LevelSelect", "Settings", "GameScene"));

TEST_F(RenderTest, EveryListedShapeIsRegistered) {
  for (const std::string& name : shapeNames()) EXPECT_NE(platform::ShapeLibrary::find(name), nullptr) << name;
  EXPECT_NE(platform::ShapeLibrary::findLineStyle(theme::kLineStyleBoard), nullptr);
}

// What a line's pixels show for its state, so its state reads without telling colours apart:
// two passes left is two rails with a dark gap; one left a plain stroke; done a thinner core
// in a glow that reaches past a plain line's edge.
class LineStates : public RenderTest {
 protected:
  struct Counts {
    int red = 0, cyan = 0, yellow = 0;
  };

  // Checks the pixels across every line that has room around its sample point.
  Counts checkLines() {
    auto* controller = hw.world().findObjectOfType<LevelController>();
    EXPECT_NE(controller, nullptr);
    if (!controller) return {};
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (const auto& line : controller->arrLine) {
      if (const Line* l = line.get()) segments.push_back({xy(l->lineRenderer->positions[0]), xy(l->lineRenderer->positions[1])});
    }
    std::vector<Vec2> points;
    for (const auto& p : controller->arrPoint) points.push_back(xy(p->transform().position()));
    if (platform::GameObject* tip = hw.world().find("MainPoint")) points.push_back(xy(tip->transform().position()));
    if (platform::GameObject* band = hw.world().find("RubberBand")) {
      const auto* lr = band->getComponent<platform::LineRenderer>();
      segments.push_back({xy(lr->positions[0]), xy(lr->positions[1])});
    }

    const platform::Rgba8 bg = rgba(theme::kBackground);
    Counts counts;
    for (std::size_t i = 0; i < controller->arrLine.size(); ++i) {
      const Line* line = controller->arrLine[i].get();
      const auto [a, b] = segments[i];
      // The middle, or for a line with an arrow there a quarter of the way along.
      const bool arrow = line->tipe == Line::kOneWay || line->tipe == Line::kOneWayDouble;
      const float len = std::hypot(b.x - a.x, b.y - a.y);
      if (len < (arrow ? 1.0f : 0.3f)) continue;
      const float t = arrow ? 0.25f : 0.5f;
      const Vec2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      const Vec2 normal{-(b.y - a.y) / len, (b.x - a.x) / len};
      bool clear = true;
      for (std::size_t j = 0; j < segments.size(); ++j) {
        if (j != i && segmentDistance(at, segments[j].first, segments[j].second) < 0.22f) clear = false;
      }
      for (const Vec2 p : points) {
        if (std::hypot(p.x - at.x, p.y - at.y) < 0.25f) clear = false;
      }
      if (!clear) continue;

      const float w = line->lineRenderer->width;
      auto across = [&](float offset) { return pixel({at.x + normal.x * offset, at.y + normal.y * offset}); };
      const std::string name = "lr" + std::to_string(i);
      const platform::Color c = line->getLineColor();
      if (colorsEqual(c, kLineRed)) {
        ++counts.red;
        const float rail = w * (theme::kDoubleLineGap + theme::kDoubleLineWidth) / 4;
        EXPECT_LE(distance(across(rail), rgba(kLineRed)), 24) << name << " rail: " << across(rail);
        EXPECT_LE(distance(across(-rail), rgba(kLineRed)), 24) << name << " rail: " << across(-rail);
        EXPECT_LE(distance(across(0), bg), 24) << name << " gap: " << across(0);
      } else if (colorsEqual(c, kLineCyan)) {
        ++counts.cyan;
        EXPECT_LE(distance(across(0), rgba(kLineCyan)), 16) << name << ": " << across(0);
        EXPECT_LE(distance(across(w * 0.75f), bg), 6) << name << " beyond its edge: " << across(w * 0.75f);
      } else if (colorsEqual(c, kLineYellow)) {
        ++counts.yellow;
        EXPECT_LE(distance(across(0), rgba(kLineYellow)), 16) << name << ": " << across(0);
        // Halfway between the core's edge and the glow's, out where a plain line has ended.
        const platform::Rgba8 glow = across(w * (theme::kDoneLineCore + theme::kDoneLineGlow) / 4);
        EXPECT_GT((theme::kDoneLineCore + theme::kDoneLineGlow) / 4, 0.5f);
        EXPECT_GT(distance(glow, bg), 15) << name << " has no glow: " << glow;
        EXPECT_GT(glow.r, glow.b + 10) << name << " glow is not yellow: " << glow;
      }
    }
    return counts;
  }

  platform::Vec2 screenOfPoint(int i) {
    return hw.worldToScreen(hw.world().find("point" + std::to_string(i))->transform().position());
  }
};

TEST_F(LineStates, FreshLevelShowsDoubleAndPlainLines) {
  hw.prefs().setInt("CurrentLevel", 107);
  hw.loadScene("GameScene");
  hw.frames(2);
  render();
  const Counts n = checkLines();
  EXPECT_GE(n.red, 2);
  EXPECT_GE(n.cyan, 5);
  EXPECT_EQ(n.yellow, 0);
}

TEST_F(LineStates, MidStrokeShowsAllThreeStates) {
  hw.prefs().setInt("CurrentLevel", 107);
  hw.loadScene("GameScene");
  // Part of the level's solution, through the real input path.
  const std::vector<int> path{0, 26, 25, 24, 23, 27, 0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 8, 9, 10, 11};
  hw.pointerDown(screenOfPoint(path[0]));
  hw.frames(2);
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Vec2 from = screenOfPoint(path[k - 1]), to = screenOfPoint(path[k]);
    for (int s = 1; s <= 6; ++s) {
      const float t = static_cast<float>(s) / 6;
      hw.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      hw.frames(1);
    }
  }
  ASSERT_GT(hw.world().findObjectOfType<LevelController>()->completeLineCount, 10);
  render();
  const Counts n = checkLines();
  EXPECT_GE(n.red, 1);
  EXPECT_GE(n.cyan, 3);
  EXPECT_GE(n.yellow, 3);
}

// A finished level: every line done, the finish panel in, the board behind it dimmed.
TEST_F(LineStates, FinishedLevel) {
  hw.prefs().setInt("CurrentLevel", 0);
  hw.loadScene("GameScene");
  const std::vector<int> path{0, 1, 2, 0};
  hw.pointerDown(screenOfPoint(path[0]));
  hw.frames(2);
  for (std::size_t k = 1; k < path.size(); ++k) {
    hw.pointerMove(screenOfPoint(path[k]));
    hw.frames(2);
  }
  hw.pointerUp(screenOfPoint(0));
  hw.wait(0.5);  // the panel's zoom
  render();

  auto* controller = hw.world().findObjectOfType<LevelController>();
  for (const auto& line : controller->arrLine) EXPECT_TRUE(colorsEqual(line->getLineColor(), kLineYellow));
  // The bottom line (design y 600, below the panel): yellow, seen through the dimming.
  const platform::Rgba8 line = pixel({0.0f, -2.0f});
  EXPECT_GT(line.r, 90) << line;
  EXPECT_GT(line.g, 80) << line;
  EXPECT_GT(line.r, 4 * line.b) << line;
  // The panel, with nothing else over it there.
  const Vec2 panel{theme::kFinishPosition.x - 1.7f, theme::kFinishPosition.y};
  EXPECT_LE(distance(pixel(panel), rgba(theme::kPanelColor)), 6) << pixel(panel);
  // Open background beside the panel is darker than the plain background.
  const platform::Rgba8 dimmed = pixel({-2.3f, 2.6f}), bg = rgba(theme::kBackground);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, bg.r + bg.g + bg.b) << dimmed;
}

// A one-way arrow reads over a line of its own colour that crosses it: its dark outline
// cuts the crossing line off a little way beside the arrowhead.
TEST_F(RenderTest, AnArrowsOutlineSetsItOffACrossingLine) {
  hw.world().createObject("camera").addComponent<platform::Camera>().transform().setPosition({0, 0, -10});
  auto& crossing = hw.world().createObject("crossing").addComponent<platform::LineRenderer>();
  crossing.setPosition(0, {-1, 0, 0});
  crossing.setPosition(1, {1, 0, 0});
  crossing.width = theme::kLineWidth;
  crossing.style = theme::kLineStyleBoard;
  crossing.startColor = crossing.endColor = kLineCyan;
  platform::GameObject& arrow = hw.world().createObject("arrow");
  arrow.transform().setPosition({0, 0, -0.5f});
  arrow.transform().setEulerAngles({0, 0, 90});  // pointing up, across the line
  auto& sprite = arrow.addComponent<platform::SpriteRenderer>();
  sprite.shape = theme::kShapeArrow;
  sprite.size = theme::kArrowSize;
  sprite.color = kLineCyan;
  sprite.sortingOrder = theme::kOrderArrow;
  hw.frames(1);
  render();
  // The arrowhead is 0.0675 wide each side where it meets the line.
  const platform::Rgba8 bg = rgba(theme::kBackground), cyan = rgba(kLineCyan);
  for (const float side : {-1.0f, 1.0f}) {
    EXPECT_LE(distance(pixel({side * 0.105f, 0}), bg), 24) << "outline " << pixel({side * 0.105f, 0});
    EXPECT_LE(distance(pixel({side * 0.3f, 0}), cyan), 24) << "the line beyond " << pixel({side * 0.3f, 0});
  }
  EXPECT_LE(distance(pixel({0, 0.05f}), cyan), 24) << "the arrowhead " << pixel({0, 0.05f});
}

// An idle level changes its picture once a second (the clock), not every frame, so a backend
// that skips unchanged frames draws about once a second. (The time label and the big hand
// each move once a second, though not always in the same fixed step.)
TEST_F(RenderTest, IdleLevelChangesOncePerSecond) {
  hw.prefs().setInt("CurrentLevel", 3);
  hw.loadScene("GameScene");
  hw.frames(3);
  platform::DrawList last, now;
  GameFrame::record(hw.world(), nullptr, last);
  int changes = 0;
  std::vector<int> at;
  for (int frame = 0; frame < 180; ++frame) {
    hw.frames(1);
    GameFrame::record(hw.world(), nullptr, now);
    if (!(now == last)) {
      ++changes;
      at.push_back(frame);
    }
    std::swap(now, last);
  }
  EXPECT_GE(changes, 3);
  EXPECT_LE(changes, 7);
  if (changes > 7) {
    for (int f : at) ADD_FAILURE() << "changed at frame " << f;
  }
}

}  // namespace
}  // namespace tracery::testing
