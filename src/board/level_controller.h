#pragma once
// The board controller of the level scene: builds the current level's board from the
// catalogue (one point object per point, one line object per line), or the board of the play
// session's figure, applies the traversal rules as the stroke reaches points, and runs the
// completion sequence.

#include <string>
#include <string_view>
#include <vector>

#include "levels/level_graph.h"
#include "levels/level_record.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery {

class Line;
class MainPoint;

// Where a point given in design units (480 x 800, origin top-left, y down) stands in the
// world: (x / 100 - deltaX, (8 - y / 100) - deltaY, -1), in single precision in that order.
platform::Vec3 boardPosition(float x, float y, float deltaX, float deltaY);

class LevelController final : public platform::ComponentOf<LevelController> {
 public:
  static constexpr std::string_view typeName = "LevelController";
  static void describe(platform::TypeBuilder<LevelController>& t);

  // Builds the board of the level stored under "CurrentLevel", or of the play session's
  // figure when it plays one.
  void start() override;

  // Builds the board of level index `levelNumber` from the point and line templates.
  void loadLevel(int levelNumber);
  // Builds the board of the figure of a share code (nothing, and a log line, when the code is
  // refused); no catalogue progress is read or written.
  void loadFigure(const std::string& code);
  // Gives every point object's collider the touch radius `pointSize` (world units).
  void setPointSize(float pointSize);
  // The touch radius the points get once the stroke has begun.
  float getMinPointSize() const { return minPointSize; }
  // The move point1 -> point2: advances every line that allows it and still needs a pass.
  void checkLine(platform::GameObject* point1, platform::GameObject* point2);
  // Advances line `l` for a move that reaches `point2` (unless it is already yellow).
  void paintLine(Line* l, platform::GameObject* point1, platform::GameObject* point2);
  // Counts a traversal step; when every line is yellow, completes the level.
  void checkFinish();
  // The figure the board was last built from (a catalogue level or the play session's), as the
  // rules and the solver read it; empty before a board is built.
  const LevelGraph& figure() const { return figure_; }

  platform::Ref<platform::GameObject> point;     // the point template
  platform::Ref<platform::GameObject> line;      // the line template
  platform::Ref<platform::GameObject> finishBg;  // the finish panel, scaled in on completion
  platform::Ref<MainPoint> mainPoint;            // the tracer tip

 private:
  // Unpauses and empties the board before a load.
  void clearBoard();
  void buildBoard(const LevelRecord& record, const std::string& what);

  float deltaX = 2.4f;
  float deltaY = 4.0f;

 public:
  std::vector<platform::Ref<platform::GameObject>> arrPoint;  // point i's object, in table order
  std::vector<platform::Ref<Line>> arrLine;                   // line j's Line, in table order
  int completeLineCount = 0;                                  // traversal steps made so far

 private:
  float minPointSize = 0.05f;
  LevelGraph figure_;
};

}  // namespace tracery
