/*
 * Switches the game between catalogue levels and a single figure. The three play methods end in
 * play(), which stores kind, code and label before it asks for the level scene, so they are in
 * place whenever that scene starts. leave() and end() reset those three values and keep day and
 * draft. Instance() makes the session on demand, while live() and playingFigure() only look.
 */
#include "progress/play_session.h"

#include "figures/civil_date.h"
#include "figures/daily_figure.h"
#include "figures/share_code.h"
#include "platform/calendar.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tracery {

void PlaySession::describe(platform::TypeBuilder<PlaySession>& t) {
  t.accessor(&PlaySession::Instance);
  t.field("kind", &PlaySession::kind)
      .field("code", &PlaySession::code)
      .field("label", &PlaySession::label)
      .field("day", &PlaySession::day)
      .field("draft", &PlaySession::draft)
      .op("playDaily", &PlaySession::playDaily)
      .op("playShared", &PlaySession::playShared)
      .op("playEdited", &PlaySession::playEdited)
      .op("leave", &PlaySession::leave)
      .op("end", &PlaySession::end);
}

PlaySession& PlaySession::Instance() {
  if (PlaySession* s = instance.get()) return *s;
  platform::World& world = platform::World::current();
  platform::GameObject& holder = world.createObject(containerName);
  world.dontDestroyOnLoad(holder);
  PlaySession& made = holder.addComponent<PlaySession>();
  instance = platform::Ref<PlaySession>(made);
  return made;
}

PlaySession* PlaySession::live() { return instance.get(); }

bool PlaySession::playingFigure() {
  const PlaySession* s = live();
  return s && s->kind != catalogue;
}

std::string PlaySession::dailyLabel(int d) { return "Daily : " + dayAndMonth(civilFromDays(d)); }

int PlaySession::today(platform::World& w) {
  const platform::LocalDate t = w.calendar().today();
  const CivilDate date{t.year, t.month, t.day};
  // A calendar that gives no real date (it never should) counts as 1970-01-01.
  return isRealDate(date) ? daysFromCivil(date) : 0;
}

void PlaySession::playDaily() {
  // Read once, so the stored day, the figure and the label agree even if midnight passes
  // meanwhile.
  const int d = today(world());
  day = d;
  play(daily, encodeFigure(dailyFigure(d)), dailyLabel(d));
}

bool PlaySession::playShared(const std::string& shareCode) {
  // Decoded only as a check: the session keeps the share code itself, and a refused code leaves
  // kind, code, label and the scene untouched.
  const DecodedFigure figure = decodeFigure(shareCode);
  if (!figure.level) {
    platform::logLine("shared figure refused: " + figure.problem);
    return false;
  }
  play(shared, shareCode, "Shared figure");
  return true;
}

void PlaySession::playEdited(const std::string& shareCode, const std::string& draftCode) {
  draft = draftCode;
  play(edited, shareCode, "Your figure");
}

void PlaySession::play(Kind what, std::string shareCode, std::string text) {
  kind = what;
  code = std::move(shareCode);
  label = std::move(text);
  world().loadScene("GameScene");
}

void PlaySession::leave() {
  // Must be read before end(), which sets kind to catalogue; afterwards an edited figure would
  // lead to the main menu too.
  const bool toEditor = kind == edited;
  end();
  world().loadScene(toEditor ? "Editor" : "MainMenu");
}

void PlaySession::end() {
  kind = catalogue;
  code.clear();
  label.clear();
}

}  // namespace tracery
