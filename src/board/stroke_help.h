#pragma once
// The help the level scene gives around the stroke, from the exact solver: a short red pulse
// (and a buzz) at a wrong move, a message and a pulsing Replay once no stroke can finish the
// level, and free hints: a start point that can finish it, the next line of a finishing
// stroke, or Replay.

#include <string_view>

#include "levels/level_graph.h"
#include "levels/level_solver.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/ref.h"

namespace tracery {

class LevelController;

class StrokeHelp final : public platform::ComponentOf<StrokeHelp> {
 public:
  static constexpr std::string_view typeName = "StrokeHelp";
  static void describe(platform::TypeBuilder<StrokeHelp>& t);

  // How long a wrong move's red pulse lasts, in seconds.
  static constexpr float kWrongPulseSeconds = 0.35f;
  // How long a wrong move's buzz lasts, in milliseconds.
  static constexpr int kWrongBuzzMilliseconds = 30;

  // Finds the board, whose figure the solver reads.
  void start() override;
  // Notices new steps (the dead-end test) and moves the pulses, the hint and the message.
  void update() override;
  // Every frame while a pulse, a hint or Replay's halo moves; otherwise only steps (input)
  // change what it shows.
  double secondsUntilDue() const override;

  // A contact with a point other than the start point that advanced no line (the tracer tip
  // reports it): counted, and the point pulses red.
  void noteWrongMove(platform::GameObject* touched);
  // "Hint": the click, then the hint for where the stroke stands.
  void HintButtonClick();

  bool stuck = false;    // no stroke from the start point can finish the level (until Replay)
  int wrongMoves = 0;    // wrong moves in this level
  int hintFrom = -1;     // the last hint's line, from this point index (-1: a start point or none)
  int hintTo = -1;       // ... to this one (the start point to choose; -1: none, Replay)
  int hintsShown = 0;    // hints asked for in this level

  platform::Ref<LevelController> board;         // found when the scene starts
  platform::Ref<platform::GameObject> wrongPulse;   // the red ring of a wrong move
  platform::Ref<platform::GameObject> startPulse;   // the ring around a start point to choose
  platform::Ref<platform::LineRenderer> hintLine;   // the glow along the hinted line
  platform::Ref<platform::GameObject> hintChevron;  // runs along the hinted line to its far end
  platform::Ref<platform::GameObject> replayPulse;  // the halo of Replay
  platform::Ref<platform::GameObject> deadEndMessage;  // "No way through from here"

 private:
  // The figure the board was built from (a catalogue level, or the play session's daily,
  // shared or edited figure), as the solver reads it; null without a board or a built figure.
  const LevelGraph* figure() const;
  // The board as the solver reads it: passes left on every line and the start point's index.
  PlayState playState() const;
  // The index of `point` among the board's points, -1 when it is none of them.
  int indexOf(const platform::GameObject* point) const;
  // After new steps: the hint is spent, and the level may have become unfinishable.
  void afterSteps();
  void becomeStuck();
  void showStart(int point);
  void showLine(int from, int to);
  // The hint is up from now, for the start point the stroke has.
  void hintUp(const LevelController& b);
  void hideHint();
  // Moves the pulses, the chevron and the halo to game time `now`.
  void animate(double now);
  void animateHint(double age);

  int seenSteps = 0;
  double wrongSince = -1;   // game time of the last wrong move's pulse, -1 for none
  double hintSince = -1;    // game time the hint went up, -1 for none
  double replaySince = -1;  // game time Replay began to pulse, -1 for none
  platform::Ref<platform::GameObject> hintedStart;  // the start point when the hint went up
};

}  // namespace tracery
