// The browser game: the engine and scenes on the page's canvas, driven by
// requestAnimationFrame while something moves and asleep (a timer for the next due time, or
// nothing) while nothing does. A frame whose drawing equals the last one is not drawn again.
//
// Page address options (all optional): ?ad-latency=S&ad-fill=F&ad-seed=N try slow or empty
// advert networks, ?ad-pacing=S the shortest time between interstitials (0: none); ?icon=N
// draws the page icon at N x N pixels instead of the game (the icon generator uses it). A
// fragment #f=CODE opens the game on that shared figure.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_network_setup.h"
#include "platform/ads/house_network.h"
#include "platform/backends/web/web_audio_device.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_input.h"
#include "platform/backends/web/web_preference_store.h"
#include "platform/backends/web/web_string_store.h"
#include "platform/backends/web/web_url_opener.h"
#include "figures/civil_date.h"
#include "figures/daily_figure.h"
#include "figures/share_code.h"
#include "platform/backends/web/web_vibrator.h"
#include "platform/build_info.h"
#include "platform/camera.h"
#include "platform/figure_links.h"
#include "platform/frame_fit.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text_label.h"
#include "platform/type_info.h"
#include "platform/value.h"
#include "platform/world.h"
#include "scenes/frame_driver.h"
#include "scenes/scenes.h"
#include "scenes/shapes.h"

EM_JS(void, tr_log, (const char* line), { console.log(trText(line)); });

// A number from the page address; 0 when the parameter is absent or not a number.
EM_JS(int, tr_query_number, (const char* name, double* out), {
  var v = new URLSearchParams(location.search).get(trText(name)), n = Number(v);
  if (v === null || !v.trim() || !isFinite(n)) return 0;
  HEAPF64[out >> 3] = n;
  return 1;
});

// The share code of the page address's fragment (#f=CODE), or an empty text; at most `capacity`
// bytes (a longer fragment is no code: the decoder would refuse it anyway).
EM_JS(void, tr_opening_code, (char* out, int capacity), {
  trPut(new URLSearchParams(location.hash.substring(1)).get("f") || "", out, capacity);
});

// Offers the page's address with #f=CODE: the system share sheet where there is one, the
// clipboard otherwise. The address is kept for window.tracery.lastShared().
EM_JS(int, tr_share_figure, (const char* code), {
  var url = trShared = location.href.split("#")[0] + "#f=" + trText(code), n = navigator, c = n.clipboard;
  try {
    if (n.share) {
      n.share({title : "Tracery", text : "A figure to trace in one stroke", url : url}).catch(trIgnore);
      return 1;
    }
    if (c && c.writeText) {
      c.writeText(url).catch((err) => console.warn("tracery: the clipboard refused", err));
      return 1;
    }
  } catch (err) {
    console.warn("tracery: sharing failed", err);
  }
  return 0;
});

// The staged site's build id (index.html's <meta name="tracery-build">) into `out`; its length,
// 0 when the page has none.
EM_JS(int, tr_build_id, (char* out, int capacity), {
  var meta = document.querySelector("meta[name=tracery-build]"), id = meta && meta.content;
  return /^[0-9a-f]+$/.test(id) && Math.min(trPut(id, out, capacity), capacity - 1);
});

EM_JS(void, tr_first_frame, (), {
  var loading = document.getElementById("loading");
  if (loading) loading.remove();
  document.documentElement.classList.add("ready");
  performance.mark("tracery-first-frame");
});

// The main loop. A frame runs in an animation frame and answers when the next is due: at the
// next animation frame while something moves (or a pointer is down), else after a timer for
// the next due time, else only when something wakes it. trWake (called by the input, the
// canvas's resize watch and a page shown again) asks for the next animation frame at once. A
// frame's time is the script's clock when it runs, not the animation frame's start: an
// animation frame asked for by a timer may have started before the timer fired, and the frame
// would then end short of what fell due. A failure that escapes a frame is caught here, so the
// game goes on with the next frame instead of the page freezing (the first ten failures are
// reported).
EM_JS(void, tr_start_loop, (), {
  var failures = 0, asked = 0, timer = 0;
  var tick = () => {
    var wait = 0;
    asked = 0;
    try {
      wait = _tracery_frame(performance.now());
    } catch (err) {
      if (++failures <= 10) console.error("tracery: a frame failed", err);
    }
    if (!wait) trWake();
    if (wait > 0) timer = setTimeout(trWake, wait);
  };
  trWake = () => {
    clearTimeout(timer);
    timer = 0;
    if (!asked) requestAnimationFrame(tick);
    asked = 1;
  };
  trWake();
});

EM_JS(void, tr_icon_surface, (int size), {
  var cv = trCanvas;
  cv.style.width = cv.style.height = size + "px";
  cv.width = cv.height = size;
});

// window.tracery: read-only views for tests and measurements (nothing in it changes the game).
EM_JS(void, tr_install_hooks, (), {
  var text = (s) => {
    var bytes = trEncoder.encode(s), p = _tracery_scratch(bytes.length + 1);
    HEAPU8.set(bytes, p);
    return p;
  };
  var doubles = (p, n) => p && HEAPF64.subarray(p >> 3, (p >> 3) + n);
  var client = (at) => {
    var r = trCanvas.getBoundingClientRect();
    return at[0] == at[0] ? {x : r.left + at[0], y : r.top + at[1]} : null;
  };
  var object = (path) => doubles(_tracery_object(text(path)), 4);
  var ofObject = (read) => (path) => {
    var o = object(path);
    return o ? read(o) : null;
  };
  var state = (clear) => doubles(_tracery_state(clear), 6);
  var textOrNull = (p) => p ? trText(p) : null;
  window.tracery = {
    scene : () => trText(_tracery_scene()),
    isActive : (path) => !!object(path),
    designToClient : (x, y) => client(doubles(_tracery_design_to_window(x, y), 2)),
    objectToClient : ofObject(client),
    text : ofObject((o) => textOrNull(o[3])),
    scale : ofObject((o) => o[2]),
    pref : (key, missing) => _tracery_pref(text(key), missing === undefined ? -1 : missing),
    field : (path, field) => textOrNull(_tracery_field(text(path + "\n" + field))),
    sideways : () => !!state()[2],
    framesRun : () => state()[0],
    framesDrawn : () => state()[1],
    frameTimes : () => {
      var s = state();
      return Array.from(doubles(s[5], s[4]), (t) => ({ms : Math.abs(t), drawn : t < 0}));
    },
    clearFrameTimes : () => {
      state(1);
    },
    storageInMemory : () => !!state()[3],
    dailyCode : (date) => trText(_tracery_daily_code(text(date))),
    lastShared : () => trShared,
    audio : () => ({state : trAudio ? trAudio.state : "none", sounding : trVoices.size, waiting : trWaiting.size})
  };
});

namespace {

using namespace tracery;
using namespace tracery::platform;

// Frame times (script time of the animation-frame callback) kept for window.tracery.frameTimes().
constexpr std::size_t kFrameTimes = 1024;

// The page's share codes: a figure shared goes to the share sheet or the clipboard
// (tr_share_figure), the opening one is the address's fragment, and nothing is pasted.
class WebFigureLinks final : public FigureLinks {
 public:
  bool share(const std::string& code) override { return tr_share_figure(code.c_str()) != 0; }
  std::string takeOpening() override { return std::exchange(opening, {}); }
  std::string takePasted() override { return {}; }

  std::string opening;  // the fragment's code until the game takes it
};

// Everything the page runs: the backend, the world on it, and the frame loop's state.
struct Game {
  WebPreferenceStore prefs;
  WebStringStore designs;
  WebFigureLinks figureLinks;
  World world{prefs};
  WebAudioDevice audio;
  WebUrlOpener links;
  WebVibrator vibrator;
  WebCanvas canvas;
  WebInput input;
  platform::Counted<ads::HouseNetwork> network;
  // Made once the network is installed, and never destroyed, like the game (no owner that
  // would bring the driver's destructor into the build for nothing).
  FrameDriver* driver = nullptr;
  std::vector<WindowPointerSample> samples;
  double lastTime = -1;
  // The recent frames' times, oldest first (a plain array: the hooks read it in place).
  double frameTimes[kFrameTimes];
  std::size_t frameTimeCount = 0;
  std::string scratch;
};

Game* game = nullptr;

// The page address's numbers for the house network's settings (each left as it is when absent).
struct NetworkQuery {
  const char* name;
  double ads::HouseNetworkSettings::*setting;
};
constexpr NetworkQuery kNetworkQueries[] = {{"ad-latency", &ads::HouseNetworkSettings::latencySeconds},
                                            {"ad-fill", &ads::HouseNetworkSettings::fillRate},
                                            {"ad-pacing", &ads::HouseNetworkSettings::pacingSeconds}};

// The house network's settings from the page address; the defaults when they are unusable.
ads::HouseNetworkSettings networkSettings() {
  ads::HouseNetworkSettings s;
  // tr_query_number writes only a number that is there.
  for (const NetworkQuery& q : kNetworkQueries) tr_query_number(q.name, &(s.*q.setting));
  if (double v = 0; tr_query_number("ad-seed", &v) && v >= 0 && v < 9.0e15) s.seed = static_cast<std::uint64_t>(v);
  if (const std::string problem = s.problem(); !problem.empty()) {
    logLine("ads: " + problem + "; using the default network settings");
    return {};
  }
  return s;
}

// Runs one frame; returns whether it was drawn.
bool runFrame(Game& g, double now) {
  if (g.canvas.refit()) g.driver->resize(g.canvas.cssSize());
  const double elapsed = g.lastTime < 0 ? 1.0 / 60 : (now - g.lastTime) / 1000.0;
  g.lastTime = now;
  g.samples.clear();
  g.input.take(g.samples);
  g.driver->pointers(g.samples);
  if (g.input.takeBack()) g.driver->back();
  if (!g.driver->frame(elapsed)) return false;
  if (g.driver->framesDrawn() == 1) tr_first_frame();
  return true;
}

// Milliseconds until the loop must run the next frame: 0 for the next animation frame, -1 for
// none until something wakes it. Rounded up, and a millisecond later, so the frame lands past
// the due time, not a hair short of it.
double nextFrameWait(Game& g) {
  const double due = g.driver->nextFrameDue();
  if (due <= 0) return 0;
  if (!std::isfinite(due)) return -1;
  return std::ceil(std::min(due, 86400.0) * 1000) + 1;
}

// Draws the page icon (the game's emblem on the background) instead of the game.
void drawIcon(int size) {
  WebCanvas canvas;
  tr_icon_surface(size);
  // A square of the world, the frame's width across, centred on the origin, fills the icon.
  FrameFit fit;
  fit.surfaceWidth = fit.surfaceHeight = size;
  fit.scale = static_cast<float>(size) / kFrameWidth;
  fit.width = fit.height = static_cast<float>(size);
  fit.left = 0;
  fit.top = -(kFrameTop - kFrameRight) * fit.scale;
  canvas.setFit(fit, false);
  drawAppIcon(canvas, kFrameWidth);
  tr_first_frame();
}

// The active object of this name or path; null when there is none.
GameObject* activeObject(const char* path) { return game->world.find(path); }

}  // namespace

extern "C" {

// One frame of the game at script time `now` (milliseconds), called by the page's loop; returns the milliseconds until the next is due (0: the next animation frame, -1: none
// until woken).
EMSCRIPTEN_KEEPALIVE double tracery_frame(double now) {
  if (!game) return -1;
  Game& g = *game;
  const double started = emscripten_get_now();
  const bool drawn = runFrame(g, now);
  // Drawn frames are kept negated, so one series tells both apart.
  const double spent = emscripten_get_now() - started;
  if (g.frameTimeCount == kFrameTimes) {
    std::memmove(g.frameTimes, g.frameTimes + 1, (kFrameTimes - 1) * sizeof g.frameTimes[0]);
    --g.frameTimeCount;
  }
  g.frameTimes[g.frameTimeCount++] = drawn ? -spent : spent;
  return nextFrameWait(g);
}

// ---- what window.tracery reads (tr_install_hooks); none of it changes the game ----

// The loaded scene's name.
EMSCRIPTEN_KEEPALIVE const char* tracery_scene() { return game->world.sceneName().c_str(); }

// A buffer of `bytes` zeros for the text of the next call (object paths, keys).
EMSCRIPTEN_KEEPALIVE char* tracery_scratch(int bytes) {
  game->scratch.assign(static_cast<std::size_t>(std::max(bytes, 1)), '\0');
  return game->scratch.data();
}

// Writes the canvas position (CSS pixels from its top-left corner) where the main camera shows
// world point `p`, as pointer input maps it back, into `out`, or `none` when there is no camera.
void windowPositionOf(Vec3 p, double* out, double none) {
  out[0] = out[1] = none;
  if (Camera* camera = game->world.mainCamera()) {
    const Vec3 screen = camera->worldToScreenPoint(p);
    const Vec2 window = game->driver->screenToWindow({screen.x, screen.y});
    out[0] = window.x;
    out[1] = window.y;
  }
}

// The canvas position of design point (x, y); (0, 0) when there is no camera.
EMSCRIPTEN_KEEPALIVE double* tracery_design_to_window(double x, double y) {
  static double out[2];
  windowPositionOf({static_cast<float>(x / 100 + kFrameLeft), static_cast<float>(kFrameTop - y / 100), 0}, out, 0);
  return out;
}

// An active object of this name or path: its canvas position (NaN, NaN without a camera), its
// local x scale and the address of its label's text (0 without a label); null when there is
// no such object.
EMSCRIPTEN_KEEPALIVE double* tracery_object(const char* path) {
  static double out[4];
  GameObject* o = activeObject(path);
  if (!o) return nullptr;
  windowPositionOf(o->transform().position(), out, NAN);
  out[2] = o->transform().localScale().x;
  const TextLabel* label = o->getComponent<TextLabel>();
  out[3] = label ? reinterpret_cast<std::uintptr_t>(label->text.c_str()) : 0;
  return out;
}

// A field of a component of an active object, as text ("StrokeHelp.hintTo"), through the
// class's table; `request` is the object's path and the field, a line break between them.
// Null when there is no such object, component or field.
EMSCRIPTEN_KEEPALIVE const char* tracery_field(const char* request) {
  static std::string out;
  const std::string_view r = request;
  const std::size_t cut = r.find('\n'), dot = r.find('.', cut == std::string_view::npos ? 0 : cut);
  if (cut == std::string_view::npos || dot == std::string_view::npos) return nullptr;
  GameObject* o = game->world.find(r.substr(0, cut));
  const std::string_view type = r.substr(cut + 1, dot - cut - 1), name = r.substr(dot + 1);
  if (!o) return nullptr;
  for (Component* c : o->components()) {
    const TypeInfo& info = c->typeInfo();
    if (info.name != type) continue;
    const FieldInfo* field = info.field(name);
    if (!field || field->access != Access::Public) return nullptr;
    out = toText(field->read(*c));
    return out.c_str();
  }
  return nullptr;
}

// A preference as the game reads it, or `missing`.
EMSCRIPTEN_KEEPALIVE int tracery_pref(const char* key, int missing) { return game->prefs.getInt(key, missing); }

// The page's figures: frames run, frames drawn, whether the phone is asked to turn upright,
// whether storage failed (progress lives in memory for this session), and the script time of
// the recent frames (their count and address; drawn ones negated). `clear` empties the frame
// times first.
EMSCRIPTEN_KEEPALIVE double* tracery_state(int clear) {
  static double out[6];
  Game& g = *game;
  if (clear) g.frameTimeCount = 0;
  out[0] = static_cast<double>(g.world.frameCount());
  out[1] = static_cast<double>(g.driver->framesDrawn());
  out[2] = g.driver->sideways();
  out[3] = g.prefs.inMemory();
  out[4] = static_cast<double>(g.frameTimeCount);
  out[5] = reinterpret_cast<std::uintptr_t>(g.frameTimes);
  return out;
}

// The share code of the daily figure of a date written YYYY-MM-DD ("" for no such date).
EMSCRIPTEN_KEEPALIVE const char* tracery_daily_code(const char* date) {
  static std::string code;
  const std::optional<CivilDate> d = parseIsoDate(date);
  code = d ? encodeFigure(dailyFigure(daysFromCivil(*d))) : std::string();
  return code.c_str();
}

}  // extern "C"

int main() {
  Log::get().setSink([](const std::string& line) { tr_log(line.c_str()); });
  if (double icon = 0; tr_query_number("icon", &icon)) {
    drawIcon(static_cast<int>(std::clamp(icon, 16.0, 1024.0)));
    return 0;
  }

  char id[65];
  if (const int n = tr_build_id(id, sizeof id); n > 0) BuildInfo::setBuildId(std::string(id, static_cast<std::size_t>(n)));
  registerSceneBuilders();
  game = new Game();  // lives as long as the page
  game->world.setAudio(&game->audio);
  game->world.setUrlOpener(&game->links);
  game->world.setStrings(&game->designs);
  game->world.setFigureLinks(&game->figureLinks);
  {
    char code[kMaxShareCodeLength + 2];
    tr_opening_code(code, sizeof code);
    game->figureLinks.opening = code;
  }
  game->world.setVibrator(&game->vibrator);

  // No threads here: the house network runs pumped, moved on by every frame.
  game->network = AdNetworkSetup::installHouse(networkSettings(), ads::HouseNetwork::Mode::Pumped);
  game->driver = new FrameDriver(game->world, game->canvas, game->network.get());
  game->driver->resize(game->canvas.cssSize());
  game->driver->setPortraitOnly(true);  // a phone held sideways is asked to turn upright

  tr_install_hooks();
  game->world.loadScene("MainMenu");
  tr_start_loop();
  return 0;
}
