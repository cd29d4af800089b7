// Fuzzes the level scene with pointer samples: the input picks a level of the catalogue and
// then a stream of presses, moves, releases and frames. After every contact, every fixed step
// and every event the board's invariants are checked; a broken one aborts with its reason.
//
// Input: two bytes for the level, then events of three bytes (op, a, b):
//   op % 8 = 0 press at point a (nudged by b)    1 move to point a (nudged by b)
//            2 move to screen (a, b) scaled      3 release
//            4 run 1 + a % 3 frames              5 press at screen (a, b) scaled
//            6 move to point a in 1 + b % 5 samples within one frame
//            7 a % 16 == 0: replay (reload the scene); otherwise run b % 8 frames

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/ad_network_setup.h"
#include "board/intro_card.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/main_point.h"
#include "levels/variables.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "scenes/scenes.h"

namespace tracery::fuzz {
namespace {

using platform::GameObject;
using platform::HeadlessWorld;
using platform::Vec2;
using platform::Vec3;

std::size_t g_event = 0;  // the input's event being run, for the report

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "board invariant broken at event %zu: %s\n", g_event, what.c_str());
  std::abort();
}

// 0 red, 1 cyan, 2 yellow; -1 for the all-zero colour of a line of an unknown kind.
int rankOf(platform::Color c) {
  if (colorsEqual(c, kLineRed)) return 0;
  if (colorsEqual(c, kLineCyan)) return 1;
  if (colorsEqual(c, kLineYellow)) return 2;
  if (colorsEqual(c, kLineNone)) return -1;
  broken("a line has a colour outside red, cyan, yellow: " + lineColorName(c));
}

// What the board looked like at the last check.
struct Snapshot {
  std::vector<int> ranks;
  int steps = 0;
  GameObject* start = nullptr;
  bool complete = false;
};

class Checker {
 public:
  explicit Checker(HeadlessWorld& hw) : hw_(hw) {}

  // Whether the checker watches a level scene.
  bool bound() const { return board_ != nullptr; }
  // Forgets the scene (it is being replaced).
  void unbind() {
    board_ = nullptr;
    tip_ = nullptr;
  }

  // Binds to the level scene just loaded and started.
  void bind() {
    board_ = hw_.world().findObjectOfType<LevelController>();
    if (!board_) broken("the level scene has no LevelController");
    tip_ = board_->mainPoint.get();
    if (!tip_) broken("the board has no tracer tip");
    hw_.audio().clearEvents();
    if (board_->completeLineCount != 0) broken("a fresh board has steps");
    if (GameManager::Instance().isPause) broken("a fresh board is paused");
    last_ = read();
    initialRanks_ = last_.ranks;
  }

  // Outside contacts nothing but the start point (a press) may change.
  void quiet(const char* where) {
    if (!board_) return;
    const Snapshot now = read();
    if (now.ranks != last_.ranks) broken(std::string("a line changed colour outside a contact (") + where + ")");
    if (now.steps != last_.steps) broken(std::string("steps changed outside a contact (") + where + ")");
    if (now.complete != last_.complete) broken(std::string("completion outside a contact (") + where + ")");
    if (now.start != last_.start && board_->completeLineCount > 0) broken("a press moved the start after the first step");
    checkTotals(now);
    last_ = now;
  }

  // The tip has just handled a contact with `touched`.
  void contact(GameObject& touched) {
    if (!board_) return;
    const Snapshot now = read();
    const bool isPoint = touched.name().find("point") != std::string::npos;
    int advanced = 0;
    for (std::size_t j = 0; j < now.ranks.size(); ++j) {
      const int before = last_.ranks[j], after = now.ranks[j];
      if (after < before) broken("lr" + std::to_string(j) + " moved back a colour");
      if (after > before + 1) broken("lr" + std::to_string(j) + " advanced twice in one contact");
      const Line& l = *board_->arrLine[j].get();
      const bool oneWay = l.tipe == Line::kOneWay || l.tipe == Line::kOneWayDouble;
      const bool forward = l.getPoint1() == last_.start && l.getPoint2() == &touched;
      const bool backward = l.getPoint2() == last_.start && l.getPoint1() == &touched;
      const bool allows = last_.start && last_.start != &touched && !last_.complete &&
                          (l.tipe >= Line::kPlain && l.tipe <= Line::kOneWayDouble) && (forward || (!oneWay && backward));
      if (after == before + 1) {
        ++advanced;
        if (!isPoint || !allows) broken("lr" + std::to_string(j) + " advanced for a move it does not allow");
      } else if (isPoint && allows && before < 2) {
        broken("lr" + std::to_string(j) + " allows the move and needs a pass but did not advance");
      }
    }
    if (now.steps - last_.steps != advanced) broken("the step count is not the number of colour advances");
    if (advanced > 0 && now.start != &touched) broken("an advance did not move the start to the touched point");
    if (advanced == 0 && now.start != last_.start) broken("the start moved without an advance");
    if (now.complete && !last_.complete && advanced == 0) broken("completion without an advance");
    checkTotals(now);
    last_ = now;
  }

 private:
  Snapshot read() const {
    Snapshot s;
    for (const auto& r : board_->arrLine) {
      const Line* l = r.get();
      if (!l) broken("a line of the board died");
      s.ranks.push_back(rankOf(l->getLineColor()));
    }
    s.steps = board_->completeLineCount;
    s.start = tip_->getStartPoint();
    s.complete = !tip_->gameObject().activeSelf();
    return s;
  }

  void checkTotals(const Snapshot& s) const {
    int advances = 0;
    bool allYellow = !s.ranks.empty();
    for (std::size_t j = 0; j < s.ranks.size(); ++j) {
      advances += s.ranks[j] - initialRanks_[j];
      allYellow = allYellow && s.ranks[j] == 2;
    }
    if (s.steps != advances) broken("completeLineCount differs from the number of colour advances");
    int perfects = 0;
    for (const auto& e : hw_.audio().events()) {
      if (e.kind == platform::HeadlessAudioDevice::Event::Kind::Play && e.clip == "perfect") ++perfects;
    }
    if (perfects > 1) broken("the level was completed more than once");
    if (s.complete != allYellow) broken(allYellow ? "every line is yellow but the level is not complete"
                                                  : "the level completed with a line not yellow");
    if ((perfects == 1) != s.complete) broken("the success sound and completion disagree");
    if (GameManager::Instance().isPause != s.complete) broken("the pause flag and completion disagree");
  }

  HeadlessWorld& hw_;
  LevelController* board_ = nullptr;
  MainPoint* tip_ = nullptr;
  Snapshot last_;
  std::vector<int> initialRanks_;
};

Checker* g_checker = nullptr;

// On the tip, after MainPoint: sees each contact once the board has handled it.
class ContactProbe final : public platform::ComponentOf<ContactProbe> {
 public:
  static constexpr std::string_view typeName = "ContactProbe";
  void onTriggerEnter2D(platform::Collider2D& other) override {
    if (g_checker) g_checker->contact(other.gameObject());
  }
};

// Checks before every contact step (fixed updates run just before it).
class StepProbe final : public platform::ComponentOf<StepProbe> {
 public:
  static constexpr std::string_view typeName = "StepProbe";
  void fixedUpdate() override {
    if (g_checker) g_checker->quiet("before a contact step");
  }
};

// Starts watching the level scene that has just started.
void attach(HeadlessWorld& hw, Checker& checker) {
  checker.bind();
  hw.world().findObjectOfType<MainPoint>()->gameObject().addComponent<ContactProbe>();
  hw.world().createObject("StepProbe").addComponent<StepProbe>();
  g_checker = &checker;
}

bool onLevelScene(HeadlessWorld& hw) {
  return hw.world().sceneName() == "GameScene" && hw.world().findObjectOfType<LevelController>();
}

void load(HeadlessWorld& hw, Checker& checker) {
  // Samples still queued may press one of the scene's buttons meanwhile and load another
  // scene in place of this one: then load it again (the queue is empty by then).
  hw.loadScene("GameScene");
  if (!onLevelScene(hw)) hw.loadScene("GameScene");
  attach(hw, checker);
}

// The level scene's own buttons (back, replay, skip, next) may have changed the scene: watch
// the new level scene, or come back to one.
void follow(HeadlessWorld& hw, Checker& checker) {
  if (checker.bound()) return;
  hw.frames(1);  // the new scene's components start
  if (onLevelScene(hw)) {
    attach(hw, checker);
  } else {
    load(hw, checker);
  }
}

}  // namespace

int fuzzBoard(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  registerScenes();
  // Nothing may pile up from one input to the next: the log, and the scripted advert network
  // (which keeps every request it is given), start afresh.
  platform::Log::get().clear();
  AdNetworkSetup::installScripted();
  const std::size_t count = Variables::Instance().arrLevels.size();
  const int level = static_cast<int>((data[0] | (data[1] << 8)) % count);

  HeadlessWorld hw;
  hw.prefs().setInt("CurrentLevel", level);
  // The board is fuzzed, not the lessons' cards over it: they count as seen.
  for (const IntroLesson& l : IntroCard::lessons()) hw.prefs().setInt(l.key, 1);
  Checker checker(hw);
  hw.world().onSceneLoaded = [&](const std::string&) {
    g_checker = nullptr;
    checker.unbind();
  };
  load(hw, checker);

  auto pointScreen = [&](int a, int b) {
    const LevelController* c = hw.world().findObjectOfType<LevelController>();
    if (!c || c->arrPoint.empty()) return HeadlessWorld::designToScreen(240, 400);
    const GameObject& p = *c->arrPoint[static_cast<std::size_t>(a) % c->arrPoint.size()].get();
    const Vec3 at = p.transform().position();
    const float dx = static_cast<float>((b & 15) - 8) * 0.01f, dy = static_cast<float>((b >> 4) - 8) * 0.01f;
    return hw.worldToScreen({at.x + dx, at.y + dy, 0});
  };
  auto rawScreen = [](int a, int b) { return Vec2{a * 480.0f / 255.0f, b * 800.0f / 255.0f}; };

  Vec2 finger{};
  constexpr std::size_t kMaxEvents = 4000;
  std::size_t events = 0;
  for (std::size_t i = 2; i + 3 <= size && events < kMaxEvents; i += 3, ++events) {
    const int op = data[i] % 8, a = data[i + 1], b = data[i + 2];
    g_event = events;
    switch (op) {
      case 0:
        finger = pointScreen(a, b);
        hw.pointerDown(finger);
        break;
      case 1:
        finger = pointScreen(a, b);
        hw.pointerMove(finger);
        break;
      case 2:
        finger = rawScreen(a, b);
        hw.pointerMove(finger);
        break;
      case 3:
        hw.pointerUp(finger);
        break;
      case 4:
        hw.frames(1 + a % 3);
        break;
      case 5:
        finger = rawScreen(a, b);
        hw.pointerDown(finger);
        break;
      case 6: {
        const Vec2 to = pointScreen(a, 0x88);
        const int samples = 1 + b % 5;
        for (int k = 1; k <= samples; ++k) {
          const float t = static_cast<float>(k) / static_cast<float>(samples);
          hw.pointerMove({finger.x + (to.x - finger.x) * t, finger.y + (to.y - finger.y) * t});
        }
        finger = to;
        break;
      }
      default:
        if (a % 16 == 0) {
          load(hw, checker);
        } else {
          hw.frames(b % 8);
        }
        break;
    }
    checker.quiet("after an event");
    follow(hw, checker);
  }
  hw.pointerUp(finger);
  hw.frames(3);
  checker.quiet("at the end");
  g_checker = nullptr;
  hw.world().onSceneLoaded = nullptr;
  return 0;
}

}  // namespace tracery::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tracery::fuzz::fuzzBoard(data, size);
}
