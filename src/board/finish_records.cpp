/*
 * Turns a finish into one line of text for the panel's label, storing the result on the way. A
 * live session that is not a catalogue one can yield a streak; otherwise the current level's time
 * and star are recorded. LevelController::checkFinish sets the pause flag before calling in, so
 * the clock's seconds no longer grow.
 */
#include "board/finish_records.h"

#include <climits>

#include "board/game_clock.h"
#include "board/stroke_help.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"
#include "progress/records.h"

namespace tracery {

void FinishRecords::describe(platform::TypeBuilder<FinishRecords>& t) {
  t.field("recordLabel", &FinishRecords::recordLabel).op("levelFinished", &FinishRecords::levelFinished);
}

void FinishRecords::levelFinished() {
  GameManager& gm = GameManager::Instance();
  std::string text;
  if (const PlaySession* session = PlaySession::live(); session && session->kind != PlaySession::catalogue) {
    if (session->kind == PlaySession::daily) {
      const int streak = recordDailyFinish(gm, session->day);
      text = "Streak : " + std::to_string(streak) + (streak == 1 ? " day" : " days");
    }
  } else if (const long long number = static_cast<long long>(gm.getCurrentLevel()) + 1; number <= INT_MAX) {
    const GameClock* clock = world().findObjectOfType<GameClock>();
    const StrokeHelp* help = world().findObjectOfType<StrokeHelp>();
    const bool star = help ? earnsStar(help->hintsShown, help->wrongMoves) : true;
    const LevelFinish finish = recordLevelFinish(gm, static_cast<int>(number), clock ? clock->seconds() : 0, star);
    text = finish.newBest ? "New best!" : "Best " + clockText(finish.bestSeconds);
  }
  // The text is still empty for a session neither catalogue nor daily, or a level number above
  // INT_MAX; the label is then blanked.
  if (platform::TextLabel* label = recordLabel.get()) label->text = text;
}

}  // namespace tracery
