// call [TARGET] CLASS.OPERATION [ARG ...]: runs a public operation registered by name, then
// one frame; and expect result VALUE.

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"
#include "app/sim/text_match.h"
#include "app/sim/word_parser.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/type_info.h"

namespace tracery::sim {
namespace {

constexpr const char* kUsage = "call [TARGET] CLASS.OPERATION [ARG ...]";

// An unquoted word with a dot and no slash that is not a number names CLASS.OPERATION.
bool isOperationWord(const ScriptWord& w) {
  // A number such as "12.5" also has a dot, and a path such as "stage1/Level.3" may have one, so
  // both are ruled out and read as the start of a target. Quoting has the same effect, which lets
  // an object whose name contains a dot be the target.
  return !w.quoted && w.text.find('.') != std::string::npos && w.text.find('/') == std::string::npos &&
         !WordParser::toNumber(w.text);
}

std::string operationNames(const platform::TypeInfo& type) {
  std::string names;
  for (auto& [name, op] : type.operations) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none" : names;
}

const SimCommandRegistrar kCall{{"call", kUsage, [](SimContext& ctx, const CommandArgs& args) {
  if (args.size() == 0) ctx.error(std::string("missing CLASS.OPERATION: usage: ") + kUsage);
  std::size_t at = 0;
  platform::GameObject* target = nullptr;
  // targetObject moves `at` past the target; without a target `at` stays 0, so in both cases
  // args[at] is where the operation must stand.
  if (!isOperationWord(args[0])) target = &ctx.targetObject(args, at);
  if (at >= args.size() || !isOperationWord(args[at])) ctx.error(std::string("missing CLASS.OPERATION: usage: ") + kUsage);
  const std::string& word = args[at].text;
  // The first dot splits the word: "Board.Reset.x" would give class "Board" and operation
  // "Reset.x".
  const std::size_t dot = word.find('.');
  const std::string className = word.substr(0, dot), operation = word.substr(dot + 1);
  if (className.empty() || operation.empty()) ctx.error("bad operation '" + word + "': write CLASS.OPERATION");
  ++at;

  platform::Component* component = nullptr;
  if (target) {
    // Class names are compared exactly and the first match wins, so a second component of the same
    // class on the object is not reached.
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
  // All arguments are converted before the call, so a throw here leaves the operation unrun and
  // lastResult as it was.
  for (std::size_t i = at; i < args.size(); ++i) values.push_back(WordParser::toArgument(args[i]));

  const platform::TypeInfo& type = component->typeInfo();
  // The shortcut holds only without a target and arguments; otherwise "Instance" is looked up like
  // the other operations.
  if (operation == "Instance" && !target && values.empty()) {
    ctx.lastResult = platform::Value(component->handle());  // the accessor itself
  } else {
    auto op = type.operations.find(operation);
    if (op == type.operations.end()) {
      ctx.error(className + " has no public operation '" + operation + "' (it has: " + operationNames(type) + ")");
    }
    // A CallError becomes a script error that names the operation; other exceptions pass through
    // unchanged.
    try {
      ctx.lastResult = op->second(component, values);
    } catch (const platform::CallError& e) {
      ctx.error(className + "." + operation + ": " + e.what());
    }
  }
  // An object reads as its name as it was when the call returned.
  if (std::holds_alternative<platform::Handle>(ctx.lastResult)) ctx.lastResult = platform::toText(ctx.lastResult);
  if (!std::holds_alternative<std::monostate>(ctx.lastResult)) ctx.print("result " + platform::toText(ctx.lastResult));
  // The frame runs after the result is stored and printed, so lines the frame itself causes follow
  // the result line.
  ctx.frames(1);
}}};

// Compares text forms and leaves lastResult in place, so several expectations can check one call.
const SimCommandRegistrar kExpectResult{
    {"expect result", "expect result VALUE", [](SimContext& ctx, const CommandArgs& args) {
       args.requireCount(1, 1, "expect result VALUE");
       const std::string found = platform::toText(ctx.lastResult);
       if (!TextMatch::equal(args[0].text, found)) {
         ctx.fail("expected result " + args[0].text + ", found " + found);
       }
     }}};

}  // namespace
}  // namespace tracery::sim
