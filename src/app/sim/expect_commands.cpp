// Expectations on the world: expect scene, active, field, text, log, log-start.

#include "app/sim/command_registry.h"
#include "app/sim/field_text.h"
#include "app/sim/sim_context.h"
#include "app/sim/text_match.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/text_label.h"
#include "platform/world.h"

namespace tracery::sim {
namespace {

const SimCommandRegistrar kExpectScene{{"expect scene", "expect scene NAME", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "expect scene NAME");
  const std::string& found = ctx.world().sceneName();
  if (found != args[0].text) ctx.fail("expected scene " + args[0].text + ", found " + (found.empty() ? "none" : found));
}}};

const SimCommandRegistrar kExpectActive{
    {"expect active", "expect active TARGET true|false", [](SimContext& ctx, const CommandArgs& args) {
       constexpr const char* usage = "expect active TARGET true|false";
       std::size_t at = 0;
       platform::GameObject& object = ctx.targetObject(args, at);
       args.requireCount(at + 1, at + 1, usage);
       const bool want = args.boolean(at, "the state");
       const bool found = object.activeInHierarchy();
       if (found != want) {
         ctx.fail("expected " + args[0].text + " active " + (want ? "true" : "false") + ", found " +
                  (found ? "true" : "false"));
       }
     }}};

const SimCommandRegistrar kExpectField{
    {"expect field", "expect field TARGET COMPONENT.FIELD VALUE", [](SimContext& ctx, const CommandArgs& args) {
       constexpr const char* usage = "expect field TARGET COMPONENT.FIELD VALUE";
       std::size_t at = 0;
       platform::GameObject& object = ctx.targetObject(args, at);
       args.requireCount(at + 2, at + 2, usage);
       const std::string& spec = args[at].text;
       const std::size_t dot = spec.find('.');
       if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size()) {
         ctx.error("bad field '" + spec + "': write COMPONENT.FIELD");
       }
       const std::string className = spec.substr(0, dot), field = spec.substr(dot + 1);
       FieldText::Result read;
       if (className == "Transform") {
         read = FieldText::readTransform(object.transform(), field);
         if (read.lookup == FieldText::Lookup::Missing) {
           ctx.error("bad field '" + spec + "': Transform has position, localPosition, localScale, eulerAngles");
         }
       } else {
         platform::Component* component = nullptr;
         for (platform::Component* c : object.components()) {
           if (c->typeInfo().name == className) {
             component = c;
             break;
           }
         }
         if (!component) ctx.error("bad target '" + args[0].text + "': it has no " + className + " component");
         read = FieldText::read(*component, field);
         if (read.lookup == FieldText::Lookup::Missing) ctx.error(className + " has no field '" + field + "'");
         if (read.lookup == FieldText::Lookup::Private) ctx.error(className + "." + field + " is not a public field");
       }
       const std::string& want = args[at + 1].text;
       if (!TextMatch::equal(want, read.text)) {
         ctx.fail("expected " + TargetResolver::pathOf(object) + " " + spec + " " + want + ", found " + read.text);
       }
     }}};

const SimCommandRegistrar kExpectText{
    {"expect text", "expect text TARGET \"TEXT\"", [](SimContext& ctx, const CommandArgs& args) {
       std::size_t at = 0;
       platform::GameObject& object = ctx.targetObject(args, at);
       args.requireCount(at + 1, at + 1, "expect text TARGET \"TEXT\"");
       // The object's own label, or else the first in its children (a button's caption).
       platform::TextLabel* label = object.getComponentInChildren<platform::TextLabel>();
       if (!label) ctx.error("bad target '" + args[0].text + "': it has no TextLabel");
       if (label->text != args[at].text) {
         ctx.fail("expected text of " + TargetResolver::pathOf(object) + " \"" + args[at].text + "\", found \"" +
                  label->text + "\"");
       }
     }}};

void expectLog(SimContext& ctx, const CommandArgs& args, bool prefix) {
  args.requireCount(1, 1, prefix ? "expect log-start \"TEXT\"" : "expect log \"TEXT\"");
  const std::string& want = args[0].text;
  const auto line = ctx.takeLog([&](const std::string& l) { return prefix ? l.rfind(want, 0) == 0 : l == want; });
  if (line) return;
  std::string unread;
  for (const std::string& l : ctx.unreadLog()) unread += (unread.empty() ? "\"" : ", \"") + l + "\"";
  ctx.fail(std::string("expected a log line ") + (prefix ? "starting with " : "") + "\"" + want +
           "\", found " + (unread.empty() ? "no new log line" : unread));
}

const SimCommandRegistrar kExpectLog{{"expect log", "expect log \"TEXT\"",
                                      [](SimContext& ctx, const CommandArgs& args) { expectLog(ctx, args, false); }}};
const SimCommandRegistrar kExpectLogStart{
    {"expect log-start", "expect log-start \"TEXT\"",
     [](SimContext& ctx, const CommandArgs& args) { expectLog(ctx, args, true); }}};

}  // namespace
}  // namespace tracery::sim
