#pragma once
// What the level scene plays when it is not a catalogue level: today's daily figure, a shared
// figure (a link's share code) or the editor's figure. The session holds the figure as its
// share code and the label the scene shows in place of "Level : N"; finishing such a figure
// writes no catalogue progress, and Back or Next leaves it (to the main menu, or to the editor
// for its own figure). The manager survives scene loads; it keeps the editor's figure while it
// is played.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/world.h"
#include "platform/ref.h"

namespace tracery {

class PlaySession final : public platform::ComponentOf<PlaySession> {
 public:
  static constexpr std::string_view typeName = "PlaySession";
  static void describe(platform::TypeBuilder<PlaySession>& t);

  // What is played.
  enum Kind { catalogue = 0, daily = 1, shared = 2, edited = 3 };

  // The live session, created on first use on an object that survives scene loads.
  static PlaySession& Instance();
  // The live session, or null: nothing is created.
  static PlaySession* live();
  // Whether a live session plays a figure rather than a catalogue level.
  static bool playingFigure();
  // The name of the object that carries the session.
  static inline const std::string containerName = "PlaySession";

  // Today's daily figure (the calendar's date), labelled "Daily : 24 Dec", in the level scene.
  void playDaily();
  // The figure of a share code, labelled "Shared figure"; false (with a log line saying why,
  // and nothing else done) when the code is refused.
  bool playShared(const std::string& shareCode);
  // The editor's figure (`shareCode`, valid), keeping `draftCode` to reopen the editor with.
  void playEdited(const std::string& shareCode, const std::string& draftCode);
  // Back or Next from a figure: the main menu, or the editor for its own figure; the session
  // plays catalogue levels again.
  void leave();
  // Plays catalogue levels again, without loading a scene.
  void end();

  // The label of a daily figure of `day` (days since 1970-01-01): "Daily : 24 Dec".
  static std::string dailyLabel(int day);
  // Today as days since 1970-01-01, by `world`'s calendar.
  static int today(platform::World& world);

  int kind = catalogue;
  std::string code;   // the figure played (a share code); empty for catalogue levels
  std::string label;  // shown in place of "Level : N"
  int day = 0;        // a daily figure's day (days since 1970-01-01)
  std::string draft;  // the editor's figure as a draft code, kept across play

 private:
  void play(Kind what, std::string shareCode, std::string text);

  static inline platform::Ref<PlaySession> instance;
};

}  // namespace tracery
