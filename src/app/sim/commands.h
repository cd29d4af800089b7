#pragma once
// The commands of the runner's language, one function each, grouped by the file that holds
// them. The runner's table (runner.cpp) names every one of them and its usage, which the
// command's Arguments carry for its messages.

namespace tracery::sim {

class Arguments;
class Context;

namespace commands {

// world_commands.cpp: running the world, calls by name, the store, screenshots.
void scene(Context& ctx, const Arguments& args);
void frames(Context& ctx, const Arguments& args);
void wait(Context& ctx, const Arguments& args);
void dump(Context& ctx, const Arguments& args);
void call(Context& ctx, const Arguments& args);
void prefsSet(Context& ctx, const Arguments& args);
void prefsGet(Context& ctx, const Arguments& args);
#if TRACERY_SIM_SHOTS
void shot(Context& ctx, const Arguments& args);
#endif

// platform_commands.cpp: what the platform hands the game: the date, an opening link, a paste.
void date(Context& ctx, const Arguments& args);
void openLink(Context& ctx, const Arguments& args);
void paste(Context& ctx, const Arguments& args);

// pointer_commands.cpp: the pointer, through the backend's input queue.
void press(Context& ctx, const Arguments& args);
void drag(Context& ctx, const Arguments& args);
void release(Context& ctx, const Arguments& args);
void tap(Context& ctx, const Arguments& args);
void stroke(Context& ctx, const Arguments& args);

// expect_commands.cpp: expectations on the world, the store, the log and the sound.
void expectScene(Context& ctx, const Arguments& args);
void expectActive(Context& ctx, const Arguments& args);
void expectField(Context& ctx, const Arguments& args);
void expectText(Context& ctx, const Arguments& args);
void expectColor(Context& ctx, const Arguments& args);
void expectResult(Context& ctx, const Arguments& args);
void expectPref(Context& ctx, const Arguments& args);
void expectLog(Context& ctx, const Arguments& args);
void expectLogStart(Context& ctx, const Arguments& args);
void expectSounds(Context& ctx, const Arguments& args);
void expectMusic(Context& ctx, const Arguments& args);
void expectShared(Context& ctx, const Arguments& args);

// ads_commands.cpp: the run's advertising network and what it saw.
void adsLoadOk(Context& ctx, const Arguments& args);
void adsLoadFail(Context& ctx, const Arguments& args);
void adsReward(Context& ctx, const Arguments& args);
void adsClose(Context& ctx, const Arguments& args);
void adsSleep(Context& ctx, const Arguments& args);
void expectAds(Context& ctx, const Arguments& args);
// Installs the network --ads names, before the first line.
void startAds(Context& ctx);
// Stops it while the world still exists (the house network's thread is joined here).
void finishAds(Context& ctx);

}  // namespace commands
}  // namespace tracery::sim
