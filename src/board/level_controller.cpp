/*
 * Builds a board and plays its rules. On start a share code or a catalogue index is turned into a
 * record, and both routes end in buildBoard, which clones the templates into arrPoint and arrLine.
 * During play a move enters at checkLine, which picks the lines that allow it; paintLine advances
 * each of those by one colour, and checkFinish then looks for a line that is not yet yellow. The
 * line colours are the progress of the game, so there is no separate list of finished lines. The
 * pause flag is cleared when a board is loaded and set when it is completed.
 */
#include "board/level_controller.h"

#include <climits>
#include <cmath>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/main_point.h"
#include "board/finish_records.h"
#include "figures/share_code.h"
#include "levels/owned_record.h"
#include "levels/truncate_to_int.h"
#include "levels/variables.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;

namespace {

// The level number (index + 1) of the stored current level; false when it has none (a
// stored index so large that the number would overflow).
bool currentLevelNumber(GameManager& gm, int& number) {
  const long long n = static_cast<long long>(gm.getCurrentLevel()) + 1;
  if (n > INT_MAX) return false;
  number = static_cast<int>(n);
  return true;
}

}  // namespace

platform::Vec3 boardPosition(float x, float y, float deltaX, float deltaY) {
  const float wx = x / 100.0f - deltaX;
  const float wy = (8.0f - y / 100.0f) - deltaY;
  return {wx, wy, -1.0f};
}

void LevelController::describe(platform::TypeBuilder<LevelController>& t) {
  using platform::Access;
  t.field("point", &LevelController::point)
      .field("line", &LevelController::line)
      .field("finishBg", &LevelController::finishBg)
      .field("mainPoint", &LevelController::mainPoint)
      .field("deltaX", &LevelController::deltaX, Access::Private)
      .field("deltaY", &LevelController::deltaY, Access::Private)
      .field("arrPoint", &LevelController::arrPoint)
      .field("arrLine", &LevelController::arrLine)
      .field("completeLineCount", &LevelController::completeLineCount)
      .field("minPointSize", &LevelController::minPointSize, Access::Private)
      .op("loadLevel", &LevelController::loadLevel)
      .op("loadFigure", &LevelController::loadFigure)
      .op("setPointSize", &LevelController::setPointSize)
      .op("getMinPointSize", &LevelController::getMinPointSize)
      .op("checkLine", &LevelController::checkLine)
      .op("paintLine", &LevelController::paintLine)
      .op("checkFinish", &LevelController::checkFinish);
}

void LevelController::start() {
  if (PlaySession::playingFigure()) {
    loadFigure(PlaySession::live()->code);
    return;
  }
  loadLevel(GameManager::Instance().getCurrentLevel());
}

// checkFinish leaves the pause flag set, and GameClock counts nothing while it is, so a new board
// has to clear it. The figure is emptied too, so a load that stops early does not leave the
// previous one readable through figure().
void LevelController::clearBoard() {
  GameManager::Instance().isPause = false;
  completeLineCount = 0;
  arrPoint.clear();
  arrLine.clear();
  figure_ = {};
}

void LevelController::loadLevel(int levelNumber) {
  clearBoard();
  GameManager& gm = GameManager::Instance();
  // The stored key is read again here: the argument is not used for it.
  if (int n = 0; currentLevelNumber(gm, n)) gm.setLevelAsOpened(n);

  const std::vector<LevelRecord>& levels = Variables::Instance().arrLevels;
  // By now the board is already empty and the stored level marked as opened, so an index outside
  // the table leaves a blank, unpaused board.
  if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levels.size()) {
    platform::logLine("LevelController: no level at index " + std::to_string(levelNumber));
    return;
  }
  buildBoard(levels[static_cast<std::size_t>(levelNumber)], "level " + std::to_string(levelNumber));
}

void LevelController::loadFigure(const std::string& code) {
  clearBoard();
  const DecodedFigure figure = decodeFigure(code);
  if (!figure.level) {
    platform::logLine("LevelController: the figure cannot be played: " + figure.problem);
    return;
  }
  // The decoded figure is put into record form so that it passes through the same buildBoard as a
  // catalogue level.
  const OwnedRecord record(graphOf(*figure.level));
  buildBoard(record.record(), "the figure");
}

void LevelController::buildBoard(const LevelRecord& record, const std::string& what) {
  // Set before the templates are checked, so figure() describes the level even when no objects can
  // be made for it.
  figure_ = toGraph(record);
  GameObject* pointTemplate = point.get();
  GameObject* lineTemplate = line.get();
  if (!pointTemplate || !lineTemplate) {
    platform::logLine("LevelController: the point or line template is missing");
    return;
  }

  platform::World& w = world();
  const LevelTable& points = record.points();
  arrPoint.reserve(points.size());
  // Points are made before lines because a line entry names its ends by index into arrPoint. Each
  // point therefore gets a clone, even from a short entry, whose missing coordinate counts as 0;
  // skipping one would shift the ends of later lines.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LevelEntry& e = points[i];
    GameObject& clone = w.instantiate(*pointTemplate);
    clone.setName("point" + std::to_string(i));
    const float x = e.size() > 0 ? e[0] : 0.0f;
    const float y = e.size() > 1 ? e[1] : 0.0f;
    clone.transform().setPosition(boardPosition(x, y, deltaX, deltaY));
    arrPoint.emplace_back(clone);
  }
  // After all clones are made: the clones are active, the template takes no part in play.
  pointTemplate->setActive(false);

  const LevelTable& lines = record.lines();
  arrLine.reserve(lines.size());
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const LevelEntry& e = lines[j];
    GameObject& clone = w.instantiate(*lineTemplate);
    clone.setName("lr" + std::to_string(j));
    Line* l = clone.getComponent<Line>();
    // A missing end becomes -1, which the range test below rejects: an entry holding just 3 gives
    // a = 3, b = -1 and is logged. A missing kind means a plain line, so the entry 0, 2 joins
    // points 0 and 2 in either direction.
    const int a = e.size() > 0 ? truncateToInt(e[0]) : -1;
    const int b = e.size() > 1 ? truncateToInt(e[1]) : -1;
    const int kind = e.size() >= 3 ? truncateToInt(e[2]) : Line::kPlain;
    const auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < arrPoint.size(); };
    if (l && valid(a) && valid(b)) {
      l->createLine(arrPoint[static_cast<std::size_t>(a)].get(), arrPoint[static_cast<std::size_t>(b)].get(), kind);
    } else {
      // A malformed entry leaves its line unset: never matched, so the level cannot complete.
      platform::logLine("LevelController: line " + std::to_string(j) + " of " + what +
                        " does not join two points of the level");
    }
    // Added even when the entry was malformed or the clone has no Line, so that index j still
    // matches the table row. checkFinish treats a null entry as unfinished.
    arrLine.emplace_back(l);
  }
  lineTemplate->setActive(false);
}

void LevelController::setPointSize(float pointSize) {
  for (const Ref<GameObject>& p : arrPoint) {
    if (GameObject* o = p.get()) {
      if (auto* collider = o->getComponent<platform::CircleCollider2D>()) collider->radius = pointSize;
    }
  }
}

// Ends are compared by object identity, not by position. Two unfinished lines joining the same
// points both advance on one move, and each adds its own step to completeLineCount.
void LevelController::checkLine(GameObject* point1, GameObject* point2) {
  if (!point1 || !point2) return;
  // Every line is tested, each against the move as given, even after an earlier match.
  for (std::size_t i = 0; i < arrLine.size(); ++i) {
    Line* l = arrLine[i].get();
    if (!l) continue;
    GameObject* a = l->getPoint1();
    GameObject* b = l->getPoint2();
    bool passes = false;
    switch (l->tipe) {
      case Line::kPlain:
      case Line::kDouble:
        passes = (a == point1 && b == point2) || (b == point1 && a == point2);
        break;
      case Line::kOneWay:
      case Line::kOneWayDouble:
        // Order matters here: a line created from A to B passes for the move A to B and refuses B
        // to A. Line::rotateArrow points the arrow the same way.
        passes = a == point1 && b == point2;
        break;
      default:
        break;
    }
    if (passes) paintLine(l, point1, point2);
  }
}

void LevelController::paintLine(Line* l, GameObject* /*point1*/, GameObject* point2) {
  if (!l) return;
  // The colour tells how many passes are left: red two, cyan one, yellow none. A double line goes
  // from red to cyan on its first pass and from cyan to yellow on its second, one step for each
  // call.
  const platform::Color c = l->getLineColor();
  if (colorsEqual(c, kLineYellow)) return;  // a done line does not move the stroke
  // Done before checkFinish, which may switch the tip's object off.
  if (MainPoint* tip = mainPoint.get()) tip->setStartPoint(point2);
  if (colorsEqual(c, kLineCyan)) {
    l->setLineColor(kLineYellow);
  } else if (colorsEqual(c, kLineRed)) {
    l->setLineColor(kLineCyan);
  }
  checkFinish();
}

void LevelController::checkFinish() {
  // Counts passes rather than lines: a board of one plain and one double line is complete at 3.
  ++completeLineCount;
  // The first unfinished line ends the check, so the completion steps below wait for the last
  // pass. Further moves do not repeat them, since paintLine returns early for a yellow line.
  for (const Ref<Line>& r : arrLine) {
    const Line* l = r.get();
    if (!l || colorsDiffer(l->getLineColor(), kLineYellow)) return;
  }
  SoundManager::Instance().audioPerfectPlay();
  if (MainPoint* tip = mainPoint.get()) tip->gameObject().setActive(false);
  GameManager& gm = GameManager::Instance();
  // A figure of the play session is no catalogue level: its finish opens and passes nothing.
  const bool figure = PlaySession::playingFigure();
  if (!figure) {
    if (int n = 0; currentLevelNumber(gm, n)) gm.setLevelAsPassed(n);
    gm.setNextLevelAsOpened();
  }
  if (GameObject* panel = finishBg.get()) world().tweens().scale(*panel, {73.125f, 73.125f, 1.0f}, 0.3f);
  gm.isPause = true;
  // With the clock stopped: the records of the finish, shown on the panel.
  if (FinishRecords* records = world().findObjectOfType<FinishRecords>()) records->levelFinished();
  AdsManager::Instance().ShowInterstitialDelayed(0.5f);
}

}  // namespace tracery
