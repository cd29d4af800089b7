/*
 * Lets the player draw a figure of points and lines on a grid, and judges, plays, keeps and shares
 * it. Pointer positions become design coordinates, and a release ends as a tap or a drag that
 * builds a changed copy of design_. change() stores the old figure for undo and takes the new one;
 * opened designs and loaded codes go the same way. refresh() derives the counts, code, verdict,
 * buttons and drawing from design_, so it must run after design_, deleting or askingClear changes.
 */
#include "editor/figure_editor.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio/sound_manager.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/pointer_world.h"
#include "figures/figure_verdict.h"
#include "figures/share_code.h"
#include "levels/plane_geometry.h"
#include "platform/figure_links.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "progress/play_session.h"
#include "progress/saved_designs.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The middle of the grid, where the board's object stands.
constexpr float kCentreX = (FigureEditor::kMinX + FigureEditor::kMaxX) / 2.0f;
constexpr float kCentreY = (FigureEditor::kMinY + FigureEditor::kMaxY) / 2.0f;
// Verdicts wrap at this many characters, in at most two lines.
constexpr std::size_t kVerdictLine = 40;

// The verdict in two lines: at ": " or ", " when both halves fit, otherwise between words.
std::pair<std::string, std::string> wrapped(const std::string& text) {
  if (text.size() <= kVerdictLine) return {text, ""};
  for (const char* mark : {": ", ", "}) {
    const std::size_t cut = text.find(mark);
    // The mark's first character stays on the first line and its blank is dropped. A text of 60
    // characters with ": " at index 24 splits into 25 and 34 characters.
    if (cut != std::string::npos && cut + 1 <= kVerdictLine && text.size() - cut - 2 <= kVerdictLine) {
      return {text.substr(0, cut + 1), text.substr(cut + 2)};
    }
  }
  // A blank at index 40 still qualifies: it is dropped, and the first line is then exactly 40
  // characters long.
  std::size_t cut = text.rfind(' ', kVerdictLine);
  if (cut == std::string::npos) cut = kVerdictLine;
  return {text.substr(0, cut), text.substr(std::min(text.size(), cut + 1))};
}

// The design without point `p` and its lines, the other indices closed up.
DesignLevel withoutPoint(const DesignLevel& d, int p) {
  DesignLevel out;
  out.name = d.name;
  for (int i = 0; i < static_cast<int>(d.points.size()); ++i) {
    if (i != p) out.points.push_back(d.points[at(i)]);
  }
  for (const DesignLine& l : d.lines) {
    if (l.a == p || l.b == p) continue;
    out.lines.push_back({l.a > p ? l.a - 1 : l.a, l.b > p ? l.b - 1 : l.b, l.kind});
  }
  return out;
}

// Direction and kind are ignored: a line from b to a also counts, so a drag cannot add a second
// line between the same two points.
bool joined(const DesignLevel& d, int a, int b) {
  return std::any_of(d.lines.begin(), d.lines.end(),
                     [&](const DesignLine& l) { return (l.a == a && l.b == b) || (l.a == b && l.b == a); });
}

}  // namespace

void FigureEditor::describe(platform::TypeBuilder<FigureEditor>& t) {
  using platform::Access;
  t.field("pointCount", &FigureEditor::pointCount)
      .field("lineCount", &FigureEditor::lineCount)
      .field("valid", &FigureEditor::valid)
      .field("verdict", &FigureEditor::verdict)
      .field("code", &FigureEditor::code)
      .field("deleting", &FigureEditor::deleting)
      .field("askingClear", &FigureEditor::askingClear)
      .field("boardScale", &FigureEditor::boardScale)
      .field("draftColor", &FigureEditor::draftColor)
      .field("pointTemplate", &FigureEditor::pointTemplate)
      .field("lineTemplate", &FigureEditor::lineTemplate)
      .field("startTemplate", &FigureEditor::startTemplate)
      .field("markTemplate", &FigureEditor::markTemplate)
      .field("band", &FigureEditor::band)
      .field("verdictLine", &FigureEditor::verdictLine)
      .field("verdictLine2", &FigureEditor::verdictLine2)
      .field("playButton", &FigureEditor::playButton)
      .field("shareButton", &FigureEditor::shareButton)
      .field("deleteButton", &FigureEditor::deleteButton)
      .field("clearLabel", &FigureEditor::clearLabel)
      .field("designsPanel", &FigureEditor::designsPanel)
      .field("designsEmpty", &FigureEditor::designsEmpty)
      .field("designLabels", &FigureEditor::designLabels)
      .field("drawn", &FigureEditor::drawn_, Access::Private)
      .op("BackButtonClick", &FigureEditor::BackButtonClick)
      .op("DeleteButtonClick", &FigureEditor::DeleteButtonClick)
      .op("UndoButtonClick", &FigureEditor::UndoButtonClick)
      .op("ClearButtonClick", &FigureEditor::ClearButtonClick)
      .op("PlayButtonClick", &FigureEditor::PlayButtonClick)
      .op("ShareButtonClick", &FigureEditor::ShareButtonClick)
      .op("DesignsButtonClick", &FigureEditor::DesignsButtonClick)
      .op("OpenDesign", &FigureEditor::OpenDesign)
      .op("loadCode", &FigureEditor::loadCode);
}

void FigureEditor::start() {
  // This empty figure stays when there is no draft or the draft does not decode.
  design_ = DesignLevel{"yours", {}, {}};
  if (const PlaySession* session = PlaySession::live(); session && !session->draft.empty()) {
    if (DecodedFigure d = decodeFigure(session->draft, CodeCheck::structure); d.level) design_ = *d.level;
  }
  if (GameObject* panel = designsPanel.get()) panel->setActive(false);
  world().figureLinks().takePasted();  // a paste made before the editor opened is not for it
  // Called directly instead of through change(), so the undo list starts empty and Undo cannot
  // step back past the restored draft.
  refresh();
}

void FigureEditor::update() {
  const std::string pasted = world().figureLinks().takePasted();
  if (pasted.empty()) return;
  // A link pasted whole gives its code after "#f=".
  std::string_view text = pasted;
  // The last "#f=" is used, and all before it is cut off; text without the mark is taken as a bare
  // code. The blanks are trimmed afterwards, so those right after the mark go too.
  if (const std::size_t mark = text.rfind("#f="); mark != std::string_view::npos) text.remove_prefix(mark + 3);
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  loadCode(std::string(text));
}

// Design y grows downwards and world y upwards, hence the minus. With boardScale 2, a point 100 to
// the right of the centre and 50 below it lies 2 right and 1 down from the board's object.
Vec3 FigureEditor::designToWorld(float x, float y) const {
  const Vec3 c = transform().position();
  return {c.x + (x - kCentreX) * boardScale / 100, c.y - (y - kCentreY) * boardScale / 100, c.z};
}

// The inverse of designToWorld, without the depth. boardScale must not be 0.
Vec2 FigureEditor::worldToDesign(Vec3 w) const {
  const Vec3 c = transform().position();
  return {kCentreX + (w.x - c.x) * 100 / boardScale, kCentreY - (w.y - c.y) * 100 / boardScale};
}

int FigureEditor::pointNear(Vec2 p) const {
  int best = -1;
  double bestDistance = kPointReach;
  for (int i = 0; i < static_cast<int>(design_.points.size()); ++i) {
    const SketchPoint q = design_.points[at(i)];
    const double d = planeLength(p.x - q.x, p.y - q.y);
    // The limit shrinks to the best distance so far, so the nearest point wins. A point exactly at
    // kPointReach counts, and of two equally near ones the later is taken.
    if (d <= bestDistance) best = i, bestDistance = d;
  }
  return best;
}

int FigureEditor::lineNear(Vec2 p) const {
  int best = -1;
  double bestDistance = kLineReach;
  for (int i = 0; i < static_cast<int>(design_.lines.size()); ++i) {
    const DesignLine& l = design_.lines[at(i)];
    // Each line's ends must be valid point indices, which is why withoutPoint() drops and
    // renumbers lines together with the points.
    const SketchPoint a = design_.points[at(l.a)], b = design_.points[at(l.b)];
    // Measured to the segment, so a press beyond an end of the line is judged by its distance to
    // that end.
    const double d = distanceToSegment(p.x, p.y, a.x, a.y, b.x, b.y);
    if (d <= bestDistance) best = i, bestDistance = d;
  }
  return best;
}

bool FigureEditor::gridPointNear(Vec2 p, SketchPoint& grid) const {
  // Rounds to the nearest multiple of kGrid: if kGrid were 40, an x of 95 would give 2.375, then
  // 2, then 80.
  const int x = static_cast<int>(std::lround(p.x / kGrid)) * kGrid;
  const int y = static_cast<int>(std::lround(p.y / kGrid)) * kGrid;
  if (x < kMinX || x > kMaxX || y < kMinY || y > kMaxY) return false;
  // Uses the same reach as pointNear(). When that found no point, a grid position accepted here
  // cannot already hold one, so new points never land on old ones.
  if (planeLength(p.x - x, p.y - y) > kPointReach) return false;
  grid = {x, y};
  return true;
}

void FigureEditor::onPointerDown() {
  // Kept until the release: the drag distance is measured from here, and a tap acts here.
  pressAt_ = worldToDesign(pointerWorldPosition(world()));
  pressed_ = pointNear(pressAt_);
  dragging_ = false;
  moved_ = false;
}

void FigureEditor::onPointerDrag() {
  const Vec3 w = pointerWorldPosition(world());
  const Vec2 p = worldToDesign(w);
  // Once set, moved_ stays set until the next press, so coming back to where the press began does
  // not turn it into a tap again.
  if (planeLength(p.x - pressAt_.x, p.y - pressAt_.y) >= kDragStart) moved_ = true;
  // A drag needs a point to begin at and is not started while deleting; a press that moves in
  // delete mode therefore changes nothing.
  if (!dragging_ && moved_ && pressed_ >= 0 && !deleting) dragging_ = true;
  platform::LineRenderer* line = band.get();
  // The drag state is settled before this exit, so drawing lines works without a band to show.
  if (!line) return;
  line->gameObject().setActive(dragging_);
  if (dragging_) {
    const SketchPoint from = design_.points[at(pressed_)];
    const Vec3 a = designToWorld(static_cast<float>(from.x), static_cast<float>(from.y));
    line->setPosition(0, a);
    line->setPosition(1, {w.x, w.y, a.z});
  }
}

void FigureEditor::onPointerUp() {
  const Vec2 p = worldToDesign(pointerWorldPosition(world()));
  if (platform::LineRenderer* line = band.get()) line->gameObject().setActive(false);
  // Copied before the reset, because the choice below depends on whether a drag was under way.
  const bool drag = dragging_;
  dragging_ = false;
  // A press that moved away without leaving a point draws nothing: only a tap adds or turns.
  if (drag) dragFrom(pressed_, p);
  else if (!moved_) tapAt(pressAt_);
  pressed_ = -1;
}

void FigureEditor::tapAt(Vec2 p) {
  const int point = pointNear(p);
  // Points take precedence: a line is looked for only when no point is in reach, so a tap on a
  // line's end means the point.
  const int line = point < 0 ? lineNear(p) : -1;
  // Deleting takes the point or line there; otherwise a tap on a point does nothing (one is
  // there already).
  if (deleting ? point < 0 && line < 0 : point >= 0) return;
  // All edits are made on a copy, so the early return below leaves design_ and the undo list
  // untouched.
  DesignLevel next = deleting && point >= 0 ? withoutPoint(design_, point) : design_;
  if (deleting) {
    if (point < 0) next.lines.erase(next.lines.begin() + line);
  } else if (line >= 0) {
    DesignLine& l = next.lines[at(line)];
    l.kind = l.kind % 4 + 1;  // plain, double, one-way, one-way double, plain
  } else {
    SketchPoint grid;
    // A figure holds at most 30 points; a tap away from the grid or on a full figure adds none and
    // costs no undo step.
    if (!gridPointNear(p, grid) || design_.points.size() >= 30) return;
    next.points.push_back(grid);
  }
  change(std::move(next));
}

void FigureEditor::dragFrom(int point, Vec2 to) {
  // With 40 lines no drag can succeed, so this is tested before a new end point is considered.
  if (point < 0 || design_.lines.size() >= 40) return;
  DesignLevel next = design_;
  // A release near an existing point joins that point; elsewhere a new point is placed on the grid
  // and joined in the same undo step.
  int target = pointNear(to);
  if (target < 0) {
    SketchPoint grid;
    if (!gridPointNear(to, grid) || next.points.size() >= 30) return;
    next.points.push_back(grid);
    target = static_cast<int>(next.points.size()) - 1;
  }
  // Leaving here discards the copy. A drag that ends on its own start point, or on a point already
  // joined to it, changes nothing.
  if (target == point || joined(next, point, target)) return;
  // The order of the ends is the direction of the drag, and the arrow follows it once taps turn
  // the line into a one-way kind.
  next.lines.push_back({point, target, Line::kPlain});
  change(std::move(next));
}

void FigureEditor::change(DesignLevel next) {
  // The old figure is moved out, so design_ must not be read again until `next` is moved in below.
  undo_.push_back(std::move(design_));
  // Beyond kUndoSteps the oldest figure is dropped from the front.
  if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
  design_ = std::move(next);
  // Any edit withdraws a pending Clear question, so the next press on Clear asks again.
  askingClear = false;
  refresh();
}

void FigureEditor::refresh() {
  const FigureVerdict v = judgeFigure(design_);
  pointCount = static_cast<int>(design_.points.size());
  lineCount = static_cast<int>(design_.lines.size());
  valid = v.valid;
  // Empty for a figure that is not valid. Play and Share use this stored code, so it has to be
  // renewed whenever design_ changes.
  code = v.valid ? encodeFigure(design_) : std::string();
  showVerdict(v.text);
  for (platform::Button* b : {playButton.get(), shareButton.get()}) {
    if (!b) continue;
    b->interactable = valid;
    // Greyed while the figure cannot be played.
    if (auto* look = b->gameObject().getComponent<platform::SpriteRenderer>()) look->color.a = valid ? 1.0f : 0.35f;
  }
  if (GameObject* d = deleteButton.get()) {
    if (auto* look = d->getComponent<platform::SpriteRenderer>()) look->color.a = deleting ? 0.55f : 1.0f;
  }
  if (platform::TextLabel* label = clearLabel.get()) label->text = askingClear ? "Sure?" : "Clear";
  drawFigure(v.starts, v.marked);
}

void FigureEditor::showVerdict(const std::string& text) {
  // The field keeps the whole text, while the two labels show its parts; a short text empties the
  // second label.
  verdict = text;
  const auto [first, second] = wrapped(text);
  if (platform::TextLabel* l = verdictLine.get()) l->text = first;
  if (platform::TextLabel* l = verdictLine2.get()) l->text = second;
}

void FigureEditor::drawFigure(const std::vector<int>& starts, int marked) {
  platform::World& w = world();
  // The figure is redrawn from nothing each time. All clones hang under one root, so replacing
  // drawn_ replaces the whole drawing.
  if (GameObject* old = drawn_.get()) w.destroy(*old);
  GameObject& root = w.createObject("figure", &gameObject());
  drawn_ = Ref<GameObject>(root);
  // Clones stand where they are put; each is then hung under the figure's object.
  auto place = [&](const Ref<GameObject>& tmpl, const std::string& name, Vec3 where) -> GameObject* {
    const GameObject* t = tmpl.get();
    if (!t) return nullptr;
    GameObject& o = w.instantiate(*t);
    o.setName(name);
    o.setActive(true);
    o.setParent(&root);
    o.transform().setPosition(where);
    return &o;
  };
  const Vec3 depth = transform().position();
  for (int j = 0; j < static_cast<int>(design_.lines.size()); ++j) {
    const DesignLine& l = design_.lines[at(j)];
    const SketchPoint a = design_.points[at(l.a)], b = design_.points[at(l.b)];
    const Vec3 pa = designToWorld(static_cast<float>(a.x), static_cast<float>(a.y));
    const Vec3 pb = designToWorld(static_cast<float>(b.x), static_cast<float>(b.y));
    const Vec3 mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, depth.z};
    GameObject* o = place(lineTemplate, "eline" + std::to_string(j), mid);
    if (!o) continue;
    // Matches the colours of the untouched board: red for a line that needs two passes, otherwise
    // cyan.
    const platform::Color colour = passesNeeded(l.kind) == 2 ? kLineRed : kLineCyan;
    if (auto* lr = o->getComponent<platform::LineRenderer>()) {
      lr->setPosition(0, pa);
      lr->setPosition(1, pb);
      lr->startColor = lr->endColor = colour;
    }
    if (GameObject* arrow = o->findChild("arrow")) {
      arrow->setActive(!isTwoWay(l.kind));
      // The angle is taken from world positions because design y is flipped. A line whose design y
      // grows runs down the screen and gets -90, where design coordinates would give 90.
      arrow->transform().setEulerAngles({0, 0, directionAngle({pa.x, pa.y}, {pb.x, pb.y})});
      if (auto* sprite = arrow->getComponent<platform::SpriteRenderer>()) sprite->color = colour;
    }
  }
  for (int i = 0; i < static_cast<int>(design_.points.size()); ++i) {
    const SketchPoint p = design_.points[at(i)];
    const Vec3 where = designToWorld(static_cast<float>(p.x), static_cast<float>(p.y));
    place(pointTemplate, "epoint" + std::to_string(i), where);
    // A point can carry a start sign and the mark as well as its own clone, all at the same place.
    if (std::find(starts.begin(), starts.end(), i) != starts.end()) place(startTemplate, "start" + std::to_string(i), where);
    if (i == marked) place(markTemplate, "mark", where);
  }
}

std::string FigureEditor::keepDesign() {
  // An empty figure is not kept and returns an empty draft. Leaving through Back then clears the
  // session's draft, so the next visit begins with an empty board.
  if (design_.points.empty()) return {};
  std::string draft = encodeFigure(design_);
  if (!draft.empty()) SavedDesigns(world().strings()).keep(draft);
  return draft;
}

void FigureEditor::BackButtonClick() {
  SoundManager::Instance().audioClickPlay();
  // The board is kept for the next visit of this run.
  PlaySession::Instance().draft = keepDesign();
  world().loadScene("MainMenu");
}

void FigureEditor::DeleteButtonClick() {
  SoundManager::Instance().audioClickPlay();
  deleting = !deleting;
  // Switching the mode also withdraws a pending Clear question; refresh() then updates both the
  // button's tint and the label.
  askingClear = false;
  refresh();
}

void FigureEditor::UndoButtonClick() {
  SoundManager::Instance().audioClickPlay();
  askingClear = false;
  if (!undo_.empty()) {
    // The current figure is overwritten, not stored, so an undone step cannot be brought back.
    design_ = std::move(undo_.back());
    undo_.pop_back();
  }
  // Needed even when there was nothing to undo, because the "Sure?" label has to go back to
  // "Clear".
  refresh();
}

void FigureEditor::ClearButtonClick() {
  SoundManager::Instance().audioClickPlay();
  if (!askingClear) {
    // The first press only asks, and only when there are points; on an empty board it changes
    // nothing. The second press clears through change(), so Undo can bring the figure back.
    askingClear = !design_.points.empty();
    refresh();
    return;
  }
  change(DesignLevel{"yours", {}, {}});
}

void FigureEditor::PlayButtonClick() {
  // Tested here as well as through the button's interactable flag, because this method can also be
  // called by name.
  if (!valid) return;
  SoundManager::Instance().audioClickPlay();
  PlaySession::Instance().playEdited(code, keepDesign());
}

void FigureEditor::ShareButtonClick() {
  if (!valid) return;
  SoundManager::Instance().audioClickPlay();
  // Sharing also keeps the figure among the saved designs; the returned draft is not needed here.
  keepDesign();
  world().figureLinks().share(code);
}

void FigureEditor::DesignsButtonClick() {
  SoundManager::Instance().audioClickPlay();
  GameObject* panel = designsPanel.get();
  if (!panel) return;
  const bool open = !panel->activeSelf();
  panel->setActive(open);
  // The list is read again at each opening, so designs kept since the last one appear.
  if (open) showDesigns();
}

void FigureEditor::showDesigns() {
  designs_ = SavedDesigns(world().strings()).codes();
  if (GameObject* none = designsEmpty.get()) none->setActive(designs_.empty());
  // The labels set how many designs can be shown. Label n describes designs_[n], the index
  // OpenDesign() takes, and entries without a design are hidden.
  for (std::size_t n = 0; n < designLabels.size(); ++n) {
    platform::TextLabel* label = designLabels[n].get();
    if (!label) continue;
    if (GameObject* entry = label->gameObject().parent()) entry->setActive(n < designs_.size());
    if (n >= designs_.size()) continue;
    const DecodedFigure d = decodeFigure(designs_[n], CodeCheck::structure);
    const DesignLevel& level = *d.level;  // codes() gives drafts only
    // Adds an "s" for every number but 1, as in "1 point, 0 lines".
    const auto count = [](std::size_t k, const char* one) { return std::to_string(k) + " " + one + (k == 1 ? "" : "s"); };
    label->text = count(level.points.size(), "point") + ", " + count(level.lines.size(), "line");
    // A figure that cannot be played yet in the draft colour.
    if (auto* look = label->gameObject().parent()->getComponent<platform::SpriteRenderer>()) {
      // The usual colour is read once, before the first tint. Reading it at a later opening could
      // pick up draftColor from an entry tinted earlier.
      if (!entryColor_) entryColor_ = look->color;
      look->color = judgeFigure(level).valid ? *entryColor_ : draftColor;
    }
  }
}

void FigureEditor::OpenDesign(int n) {
  SoundManager::Instance().audioClickPlay();
  // n refers to the list as it was last shown. Until the panel has been opened designs_ is empty
  // and no number opens anything.
  if (n < 0 || static_cast<std::size_t>(n) >= designs_.size()) return;
  // Goes through change(), so Undo returns to the figure that was on the board before.
  if (DecodedFigure d = decodeFigure(designs_[at(n)], CodeCheck::structure); d.level) change(*d.level);
  if (GameObject* panel = designsPanel.get()) panel->setActive(false);
}

bool FigureEditor::loadCode(const std::string& shareCode) {
  DecodedFigure d = decodeFigure(shareCode);
  if (!d.level) {
    // Only the verdict text changes: the figure, its code and the buttons stay as they were, and
    // the next refresh() replaces the message.
    showVerdict("That code cannot be opened: " + d.problem);
    return false;
  }
  change(*d.level);
  return true;
}

}  // namespace tracery
