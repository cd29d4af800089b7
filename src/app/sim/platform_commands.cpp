// Commands that stand for the platform: the local date the daily figure follows (date), the
// share code the game is opened with (open-link, as a page address's #f=CODE or --figure),
// and text the player pastes into the editor (paste, as Ctrl+V).

#include "app/sim/commands.h"
#include "app/sim/context.h"
#include "figures/civil_date.h"

namespace tracery::sim::commands {

void date(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::optional<CivilDate> d = parseIsoDate(args.text(0, "YYYY-MM-DD"));
  if (!d) ctx.error("'" + args[0].text + "' is not a real date written YYYY-MM-DD");
  ctx.headless().calendar().date = {d->year, d->month, d->day};
}

void openLink(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  // Taken by the main menu's next opening step.
  ctx.headless().figureLinks().opening = args.text(0, "CODE");
}

void paste(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  ctx.headless().figureLinks().pasted = args.text(0, "TEXT");
  ctx.frames(1);
}

}  // namespace tracery::sim::commands
