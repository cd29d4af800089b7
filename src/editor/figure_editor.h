#pragma once
// The figure editor (scene "Editor", on the object "FigureEditor"): a board on the 40-unit grid
// of the design frame, drawn smaller than the level scene's. A tap on an empty grid point adds a
// point; a drag from a point to another (or to an empty grid point, which it adds) adds a line;
// a tap on a line turns its kind (plain, double, one-way, one-way double, plain again; a one-way
// line points the way it was drawn). With Delete on, a tap removes the point or line under it.
// Undo steps back, Clear asks once and starts over. Under the board, the verdict in plain words
// (valid starts ringed); Play plays a valid figure in the level scene and Share sends its code.
// The last 10 designs are kept across runs and reopened from the Designs list; a code pasted
// (Ctrl+V on the desktop) opens its figure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/design_level.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

class FigureEditor final : public platform::ComponentOf<FigureEditor> {
 public:
  static constexpr std::string_view typeName = "FigureEditor";
  static void describe(platform::TypeBuilder<FigureEditor>& t);

  // The grid: every 40 design units over the area points may use.
  static constexpr int kGrid = 40, kMinX = 40, kMaxX = 440, kMinY = 120, kMaxY = 680;
  // How near (design units) a tap must land to take a grid point, a point or a line.
  static constexpr int kPointReach = 18, kLineReach = 12;
  // How far (design units) a press must move to be a drag rather than a tap.
  static constexpr int kDragStart = 14;
  // Undo keeps this many steps.
  static constexpr std::size_t kUndoSteps = 200;

  // Opens the play session's kept draft (the figure played just now), or an empty board.
  void start() override;
  // Opens a pasted code's figure.
  void update() override;
  // Presses on the board: a tap or a drag, decided at the release.
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // "Back": keeps the design, then the main menu.
  void BackButtonClick();
  // "Delete": turns the delete tool on or off.
  void DeleteButtonClick();
  // "Undo": the figure as it was before the last change.
  void UndoButtonClick();
  // "Clear": the first press asks ("Sure?"), the second starts over (Undo brings it back).
  void ClearButtonClick();
  // "Play": a valid figure in the level scene (kept among the designs); nothing when invalid.
  void PlayButtonClick();
  // "Share": a valid figure's code to the platform (kept among the designs).
  void ShareButtonClick();
  // "Designs": the list of kept designs, or back to the board.
  void DesignsButtonClick();
  // Opens the n-th newest kept design (a press in the list).
  void OpenDesign(int n);
  // Opens the figure of a share code; false (the verdict saying why) when it is refused.
  bool loadCode(const std::string& shareCode);

  // Where design point (x, y) of the board stands in the world, and the design point nearest
  // a world position.
  platform::Vec3 designToWorld(float x, float y) const;
  platform::Vec2 worldToDesign(platform::Vec3 world) const;

  // ---- what scripts and the screen read ----
  int pointCount = 0;
  int lineCount = 0;
  bool valid = false;
  std::string verdict;
  std::string code;        // the share code of a valid figure, empty otherwise
  bool deleting = false;   // the delete tool is on
  bool askingClear = false;  // Clear was pressed once

  // ---- scene settings ----
  float boardScale = 0.74f;  // world units per 100 design units (the level scene's is 1)
  platform::Color draftColor{0.15f, 0.18f, 0.29f, 1.0f};  // a kept design that cannot be played yet
  platform::Ref<platform::GameObject> pointTemplate;  // cloned per point
  platform::Ref<platform::GameObject> lineTemplate;   // cloned per line; its child "arrow" for one-way lines
  platform::Ref<platform::GameObject> startTemplate;  // cloned on each valid start
  platform::Ref<platform::GameObject> markTemplate;   // cloned on the point the verdict speaks of
  platform::Ref<platform::LineRenderer> band;         // the line a drag draws
  platform::Ref<platform::TextLabel> verdictLine;     // the verdict, in one or two lines
  platform::Ref<platform::TextLabel> verdictLine2;
  platform::Ref<platform::Button> playButton;
  platform::Ref<platform::Button> shareButton;
  platform::Ref<platform::GameObject> deleteButton;  // looks pressed while the tool is on
  platform::Ref<platform::TextLabel> clearLabel;     // "Clear", or "Sure?"
  platform::Ref<platform::GameObject> designsPanel;  // the list of kept designs
  platform::Ref<platform::GameObject> designsEmpty;  // what the list says while it is empty
  std::vector<platform::Ref<platform::TextLabel>> designLabels;  // one per place in the list

 private:
  // The point within reach of design point `p`, or -1.
  int pointNear(platform::Vec2 p) const;
  // The line within reach of `p`, or -1.
  int lineNear(platform::Vec2 p) const;
  // The grid point within reach of `p`: false when `p` is off the grid.
  bool gridPointNear(platform::Vec2 p, SketchPoint& grid) const;
  // Makes a change: the figure before it goes on the undo list.
  void change(DesignLevel next);
  void tapAt(platform::Vec2 p);
  void dragFrom(int point, platform::Vec2 to);
  // Judges the figure and draws it again; the outputs above follow.
  void refresh();
  void showVerdict(const std::string& text);
  void drawFigure(const std::vector<int>& starts, int marked);
  // Keeps the design among the saved ones; its draft code ("" for an empty board).
  std::string keepDesign();
  void showDesigns();

  DesignLevel design_;
  std::vector<DesignLevel> undo_;
  platform::Ref<platform::GameObject> drawn_;  // the figure's drawn objects
  int pressed_ = -1;                           // the point a press began on
  platform::Vec2 pressAt_{};
  bool dragging_ = false;
  bool moved_ = false;  // the press moved away from where it began
  std::vector<std::string> designs_;  // the kept designs' codes, newest first, while listed
  std::optional<platform::Color> entryColor_;  // a list entry's own colour, for the playable ones
};

}  // namespace tracery
