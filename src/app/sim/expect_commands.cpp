// Expectations: on the world (scene, active, field, text, color, the last call's result), the
// preference store (pref), the log (log, log-start) and the sound (sounds, music). Each stops
// the run with a failure (exit 1) when it does not hold.

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

#include "app/sim/commands.h"
#include "app/sim/context.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"

namespace tracery::sim::commands {

namespace {

constexpr std::array<const char*, 4> kEffects{"click", "error", "touch", "perfect"};

std::vector<std::string> items(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string item; in >> item;) out.push_back(item);
  return out;
}

// Equal when the texts are equal, or when both are blank-separated lists of numbers of the
// same length, equal item by item as 32-bit floats ("1.0" matches "1", "0.50 2" "0.5 2").
bool textMatches(const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  const auto e = items(expected), a = items(actual);
  if (e.empty() || e.size() != a.size()) return false;
  for (std::size_t i = 0; i < e.size(); ++i) {
    const auto x = Tokenizer::toNumber(e[i]), y = Tokenizer::toNumber(a[i]);
    // The game's values are 32-bit floats: compare the expected number at that precision.
    if (!x || !y || static_cast<float>(*x) != static_cast<float>(*y)) return false;
  }
  return true;
}

std::string listText(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// A field of an object's Transform as text, or nothing when it has none of that name.
std::optional<std::string> transformField(const platform::Transform& t, const std::string& name) {
  if (name == "position") return platform::toText(t.position());
  if (name == "localPosition") return platform::toText(t.localPosition());
  if (name == "localScale") return platform::toText(t.localScale());
  if (name == "eulerAngles") return platform::toText(t.eulerAngles());
  if (name == "localEulerAngles") return platform::toText(t.localEulerAngles());
  return std::nullopt;
}

void expectLogLine(Context& ctx, const Arguments& args, bool prefix) {
  args.requireCount(1, 1);
  const std::string& want = args[0].text;
  const auto line = ctx.takeLog([&](const std::string& l) { return prefix ? l.starts_with(want) : l == want; });
  if (line) return;
  std::string unread;
  for (const std::string& l : ctx.unreadLog()) unread += (unread.empty() ? "\"" : ", \"") + l + "\"";
  ctx.fail(std::string("expected a log line ") + (prefix ? "starting with " : "") + "\"" + want + "\", found " +
           (unread.empty() ? "no new log line" : unread));
}

}  // namespace

void expectScene(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::string& found = ctx.world().sceneName();
  if (found != args[0].text) ctx.fail("expected scene " + args[0].text + ", found " + (found.empty() ? "none" : found));
}

void expectActive(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  platform::GameObject& object = ctx.targetObject(args, at);
  args.requireCount(at + 1, at + 1);
  const bool want = args.boolean(at, "the state");
  const bool found = object.activeInHierarchy();
  if (found != want) {
    ctx.fail("expected " + args[0].text + " active " + (want ? "true" : "false") + ", found " +
             (found ? "true" : "false"));
  }
}

// A public field of one of the object's components, as its class's table lists it, or of its
// Transform; read as text (references as the name of the object they denote).
void expectField(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  platform::GameObject& object = ctx.targetObject(args, at);
  args.requireCount(at + 2, at + 2);
  const std::string& componentField = args[at].text;
  const std::size_t dot = componentField.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == componentField.size()) {
    ctx.error("bad field '" + componentField + "': write COMPONENT.FIELD");
  }
  const std::string className = componentField.substr(0, dot), field = componentField.substr(dot + 1);
  std::string found;
  if (className == "Transform") {
    auto text = transformField(object.transform(), field);
    if (!text) ctx.error("bad field '" + componentField + "': Transform has position, localPosition, localScale, eulerAngles");
    found = *text;
  } else {
    platform::Component* component = nullptr;
    for (platform::Component* c : object.components()) {
      if (c->typeInfo().name == className) {
        component = c;
        break;
      }
    }
    if (!component) ctx.error("bad target '" + args[0].text + "': it has no " + className + " component");
    if (const platform::FieldInfo* f = component->typeInfo().field(field)) {
      if (f->access == platform::Access::Private) ctx.error(className + "." + field + " is not a public field");
      found = platform::toText(f->read(*component));
    } else if (field == "enabled") {
      found = component->enabled ? "true" : "false";  // every component has the switch, listed or not
    } else {
      ctx.error(className + " has no field '" + field + "'");
    }
  }
  const std::string& want = args[at + 1].text;
  if (!textMatches(want, found)) {
    ctx.fail("expected " + Context::pathOf(object) + " " + componentField + " " + want + ", found " + found);
  }
}

void expectText(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  platform::GameObject& object = ctx.targetObject(args, at);
  args.requireCount(at + 1, at + 1);
  // The object's own label, or else the first in its children (a button's caption).
  platform::TextLabel* label = object.getComponentInChildren<platform::TextLabel>();
  if (!label) ctx.error("bad target '" + args[0].text + "': it has no TextLabel");
  if (label->text != args[at].text) {
    ctx.fail("expected text of " + Context::pathOf(object) + " \"" + args[at].text + "\", found \"" + label->text +
             "\"");
  }
}

// The colour of a line (its traversal state), or of an object's line renderer or sprite,
// compared with the board's approximate equality.
void expectColor(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  platform::GameObject& object = ctx.targetObject(args, at);
  args.requireCount(at + 1, at + 1);
  const std::string& name = args[at].text;
  platform::Color want;
  if (!lineColorByName(name, want)) ctx.error("bad colour '" + name + "': write red, cyan, yellow or none");

  platform::Color found;
  if (const Line* line = object.getComponent<Line>()) {
    found = line->getLineColor();
    // The renderer draws the state: both its ends must show the line's colour.
    if (const platform::LineRenderer* lr = line->lineRenderer.get()) {
      if (colorsDiffer(lr->startColor, found) || colorsDiffer(lr->endColor, found)) {
        ctx.fail("line " + Context::pathOf(object) + " is " + lineColorName(found) + " but is drawn " +
                 lineColorName(lr->startColor) + " to " + lineColorName(lr->endColor));
      }
    }
  } else if (const auto* lr = object.getComponent<platform::LineRenderer>()) {
    found = lr->startColor;
  } else if (const auto* sprite = object.getComponent<platform::SpriteRenderer>()) {
    found = sprite->color;
  } else {
    ctx.error("bad target '" + args[0].text + "': it has no Line, LineRenderer or SpriteRenderer");
  }
  if (colorsDiffer(found, want)) {
    ctx.fail("expected " + Context::pathOf(object) + " " + name + ", found " + lineColorName(found));
  }
}

void expectResult(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::string found = platform::toText(ctx.lastResult);
  if (!textMatches(args[0].text, found)) ctx.fail("expected result " + args[0].text + ", found " + found);
}

void expectPref(Context& ctx, const Arguments& args) {
  args.requireCount(2, 2);
  const std::string& key = args.text(0, "KEY");
  const bool wantNone = args[1].text == "none" && !args[1].quoted;
  const int want = wantNone ? 0 : args.integer(1, "VALUE", INT32_MIN, INT32_MAX);
  platform::PreferenceStore& prefs = ctx.world().prefs();
  const std::string found = prefs.hasKey(key) ? std::to_string(prefs.getInt(key, 0)) : "none";
  const std::string expected = wantNone ? "none" : std::to_string(want);
  if (found != expected) ctx.fail("expected pref " + key + " " + expected + ", found " + found);
}

void expectLog(Context& ctx, const Arguments& args) { expectLogLine(ctx, args, false); }

void expectLogStart(Context& ctx, const Arguments& args) { expectLogLine(ctx, args, true); }

// The effects played since the previous `expect sounds`, in order (none for an empty list).
void expectSounds(Context& ctx, const Arguments& args) {
  std::vector<std::string> want;
  for (const ScriptWord& w : args.words()) {
    if (std::find(kEffects.begin(), kEffects.end(), w.text) == kEffects.end()) {
      ctx.error("unknown sound '" + w.text + "': the effects are click, error, touch, perfect");
    }
    want.push_back(w.text);
  }
  const std::vector<std::string> played = ctx.takeEffects();
  if (played != want) ctx.fail("expected sounds " + listText(want) + ", found " + listText(played));
}

void expectMusic(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::string& want = args[0].text;
  if (want != "playing" && want != "stopped") ctx.error("bad word '" + want + "': write playing or stopped");
  const std::string found = ctx.musicPlaying() ? "playing" : "stopped";
  if (found != want) ctx.fail("expected music " + want + ", found " + found);
}

// The code the game shared last ("none" when it has shared none).
void expectShared(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const auto& shared = ctx.headless().figureLinks().shared;
  const std::string found = shared.empty() ? "none" : shared.back();
  if (found != args.text(0, "CODE")) ctx.fail("expected shared " + args[0].text + ", found " + found);
}

}  // namespace tracery::sim::commands
