// Commands that run the world (scene, frames, wait, dump), call operations by name, reach
// the preference store (prefs-set, prefs-get) and take screenshots (shot).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "app/sim/commands.h"
#include "app/sim/context.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/scene_registry.h"
#include "platform/type_info.h"
#include "platform/world.h"
#if TRACERY_SIM_SHOTS
#include "platform/backends/sdl/offscreen.h"
#include "platform/draw_list.h"
#include "scenes/game_frame.h"
#endif

namespace tracery::sim::commands {

namespace {

// Bounds that keep a mistyped number from running for hours.
constexpr int kMaxFrames = 1'000'000;
constexpr double kMaxWaitSeconds = 3600;
constexpr long long kMinPref = INT32_MIN, kMaxPref = INT32_MAX;

// ---- the dump: one line of JSON

std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string number(float f) { return std::isfinite(f) ? platform::floatText(f) : "null"; }

std::string array(std::initializer_list<float> values) {
  std::string out = "[";
  for (float v : values) {
    if (out.size() > 1) out += ", ";
    out += number(v);
  }
  return out + "]";
}

// A reference as the path of the object it denotes (a component's object), null when dead.
std::string refJson(platform::Handle h) {
  platform::Object* o = platform::HandleTable::get().resolve(h);
  if (auto* g = dynamic_cast<platform::GameObject*>(o)) return quote(Context::pathOf(*g));
  if (auto* c = dynamic_cast<platform::Component*>(o)) return quote(Context::pathOf(c->gameObject()));
  return "null";
}

std::string json(const platform::Value& value) {
  using Kind = platform::Value::Kind;
  switch (value.kind()) {
    case Kind::None: return "null";
    case Kind::Int: return std::to_string(value.get<int>());
    case Kind::Float: return number(value.get<float>());
    case Kind::Bool: return value.get<bool>() ? "true" : "false";
    case Kind::String: return quote(value.get<std::string>());
    case Kind::Vector: {
      const platform::Vec3 v = value.get<platform::Vec3>();
      return array({v.x, v.y, v.z});
    }
    case Kind::Colour: {
      const platform::Color c = value.get<platform::Color>();
      return array({c.r, c.g, c.b, c.a});
    }
    case Kind::Object: return refJson(value.get<platform::Handle>());
    case Kind::ObjectList: {
      std::string out = "[";
      for (platform::Handle h : value.get<std::vector<platform::Handle>>()) out += (out.size() > 1 ? ", " : "") + refJson(h);
      return out + "]";
    }
  }
  return "null";
}

// An object and its children: path, active flag, world position, and the public fields of
// every component as its class's table lists them.
void dumpObject(platform::GameObject& o, std::string& out) {
  if (o.isDestroyed()) return;
  if (out.back() != '[') out += ", ";
  const platform::Vec3 p = o.transform().position();
  out += "{\"path\": " + quote(Context::pathOf(o)) + ", \"active\": " + (o.activeInHierarchy() ? "true" : "false") +
         ", \"position\": " + array({p.x, p.y, p.z}) + ", \"components\": {";
  std::map<std::string, int> seen;
  bool first = true;
  for (platform::Component* c : o.components()) {
    const platform::TypeInfo& type = c->typeInfo();
    std::string name = type.name;
    // Two components of one class on one object: the second is "Class#2".
    if (int n = ++seen[name]; n > 1) name += "#" + std::to_string(n);
    out += (first ? "" : ", ") + quote(name) + ": {";
    bool firstField = true;
    for (const platform::FieldInfo& f : type.fields) {
      if (f.access == platform::Access::Private) continue;
      out += (firstField ? "" : ", ") + quote(std::string(f.name)) + ": " + json(f.read(*c));
      firstField = false;
    }
    out += '}';
    first = false;
  }
  out += "}}";
  for (platform::GameObject* child : o.children()) dumpObject(*child, out);
}

// ---- call

// An unquoted word with a dot and no slash that is not a number names CLASS.OPERATION.
bool isOperationWord(const ScriptWord& w) {
  return !w.quoted && w.text.find('.') != std::string::npos && w.text.find('/') == std::string::npos &&
         !Tokenizer::toNumber(w.text);
}

std::string operationNames(const platform::TypeInfo& type) {
  std::string names;
  for (const platform::OperationInfo& op : type.operations) names.append(names.empty() ? "" : ", ").append(op.name);
  return names.empty() ? "none" : names;
}

}  // namespace

void scene(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::string& name = args.text(0, "NAME");
  if (!platform::SceneRegistry::scene(name)) ctx.error("unknown scene '" + name + "'");
  ctx.world().loadScene(name);
  ctx.frames(1);  // the load happens at the end of this frame
  ctx.frames(1);  // the scene's components start at the beginning of this one
}

void frames(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  ctx.frames(args.integer(0, "N", 0, kMaxFrames));
}

void wait(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const double seconds = args.number(0, "SECONDS", 0, kMaxWaitSeconds);
  // Frames covering that much game time (the same count as HeadlessWorld::wait).
  ctx.frames(static_cast<int>(std::ceil(seconds / platform::HeadlessWorld::kFrame - 1e-6)));
}

// {"scene": NAME, "objects": [...], "prefs": {...}}: every object of the loaded scene and of
// those marked to survive, and the preference store.
void dump(Context& ctx, const Arguments& args) {
  args.requireCount(0, 0);
  platform::World& world = ctx.world();
  std::string out = "dump {\"scene\": " + quote(world.sceneName()) + ", \"objects\": [";
  for (platform::GameObject* root : world.roots()) dumpObject(*root, out);
  out += "], \"prefs\": {";
  bool first = true;
  for (auto& [key, value] : world.prefs().all()) {
    out += (first ? "" : ", ") + quote(key) + ": " + std::to_string(value);
    first = false;
  }
  ctx.print(out + "}}");
}

// Runs a public operation registered by name, on TARGET's component of CLASS or on the
// class's manager, then one frame.
void call(Context& ctx, const Arguments& args) {
  const std::string missing = "missing CLASS.OPERATION: usage: " + args.usage();
  if (args.size() == 0) ctx.error(missing);
  std::size_t at = 0;
  platform::GameObject* target = nullptr;
  if (!isOperationWord(args[0])) target = &ctx.targetObject(args, at);
  if (at >= args.size() || !isOperationWord(args[at])) ctx.error(missing);
  const std::string& word = args[at].text;
  const std::size_t dot = word.find('.');
  const std::string className = word.substr(0, dot), operation = word.substr(dot + 1);
  if (className.empty() || operation.empty()) ctx.error("bad operation '" + word + "': write CLASS.OPERATION");
  ++at;

  platform::Component* component = nullptr;
  if (target) {
    for (platform::Component* c : target->components()) {
      if (c->typeInfo().name == className) {
        component = c;
        break;
      }
    }
    if (!component) ctx.error("bad target '" + args[0].text + "': it has no " + className + " component");
  } else {
    const platform::TypeInfo* type = platform::TypeInfo::find(className);
    if (!type) ctx.error("unknown class '" + className + "'");
    if (!type->accessor) ctx.error(className + " has no static accessor Instance: give a TARGET");
    component = type->accessor();
    if (!component) ctx.error(className + ".Instance gave nothing");
  }

  std::vector<platform::Value> values;
  for (std::size_t i = at; i < args.size(); ++i) values.push_back(args.callValue(i));

  const platform::TypeInfo& type = component->typeInfo();
  if (operation == "Instance" && !target && values.empty()) {
    ctx.lastResult = platform::Value(component->handle());  // the accessor itself
  } else {
    const platform::OperationInfo* op = type.operation(operation);
    if (!op) {
      ctx.error(className + " has no public operation '" + operation + "' (it has: " + operationNames(type) + ")");
    }
    try {
      ctx.lastResult = op->call(component, values);
    } catch (const platform::CallError& e) {
      ctx.error(className + "." + operation + ": " + e.what());
    }
  }
  // Objects read as their names as they were when the call returned.
  if (ctx.lastResult.is<platform::Handle>() || ctx.lastResult.is<std::vector<platform::Handle>>()) {
    ctx.lastResult = platform::toText(ctx.lastResult);
  }
  if (!ctx.lastResult.empty()) ctx.print("result " + platform::toText(ctx.lastResult));
  ctx.frames(1);
}

void prefsSet(Context& ctx, const Arguments& args) {
  args.requireCount(2, 2);
  ctx.world().prefs().setInt(args.text(0, "KEY"), args.integer(1, "VALUE", kMinPref, kMaxPref));
}

void prefsGet(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const std::string& key = args.text(0, "KEY");
  ctx.print("pref " + key + " " + std::to_string(ctx.world().prefs().getInt(key, 0)));
}

#if TRACERY_SIM_SHOTS
// The current frame, drawn by the desktop's canvas into an offscreen software renderer (no
// display needed), written as PNG; 960 x 1600 (twice the design frame) unless a size is given.
void shot(Context& ctx, const Arguments& args) {
  args.requireCount(1, 3);
  if (args.size() == 2) ctx.error("give both WIDTH and HEIGHT: " + args.usage());
  const std::string& path = args.text(0, "FILE.png");
  std::string tail = path.size() >= 5 ? path.substr(path.size() - 4) : "";
  for (char& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  if (tail != ".png") ctx.error("shot writes PNG: the file name must end in .png, not '" + path + "'");
  int width = platform::OffscreenTarget::kDefaultWidth, height = platform::OffscreenTarget::kDefaultHeight;
  if (args.size() == 3) {
    width = args.integer(1, "WIDTH", 1, platform::OffscreenTarget::kMaxSide);
    height = args.integer(2, "HEIGHT", 1, platform::OffscreenTarget::kMaxSide);
  }

  std::unique_ptr<platform::OffscreenTarget>& target = ctx.shotTarget;
  if (!target || target->width() != width || target->height() != height) {
    target.reset();
    try {
      target = std::make_unique<platform::OffscreenTarget>(width, height);
    } catch (const std::exception& e) {
      ctx.error(std::string("cannot draw offscreen: ") + e.what());
    }
  }
  platform::DrawList frame;
  GameFrame::record(ctx.world(), nullptr, frame);
  frame.replay(target->canvas());
  if (const std::string& font = target->canvas().fontError(); !font.empty()) ctx.print("shot: " + font);
  std::string why;
  if (!target->writePng(path, &why)) ctx.error(why);
  ctx.print("shot: " + path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
}
#endif

}  // namespace tracery::sim::commands
