/*
 * Keeps one process-wide table of commands, filled by registrars during static initialisation and
 * then searched by the words of a script line.
 */
#include "app/sim/command_registry.h"

#include <cstdio>
#include <cstdlib>

namespace tracery::sim {

namespace {
// A function-local static is built on first use, so a registrar in another source file can add to
// it whatever the initialisation order.
std::map<std::string, SimCommand, std::less<>>& table() {
  static std::map<std::string, SimCommand, std::less<>> commands;
  return commands;
}
}  // namespace

void CommandRegistry::add(SimCommand command) {
  auto [it, inserted] = table().emplace(command.name, command);
  if (!inserted) {
    std::fprintf(stderr, "tracery sim: command '%s' registered twice\n", command.name.c_str());
    std::abort();
  }
}

const SimCommand* CommandRegistry::find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

const SimCommand* CommandRegistry::match(const std::vector<ScriptWord>& words, std::size_t& consumed) {
  consumed = 0;
  if (words.empty() || words[0].quoted) return nullptr;
  // For "expect log" the pair is looked up before "expect"; a quoted second word is an argument
  // and can't complete a name.
  if (words.size() >= 2 && !words[1].quoted) {
    if (const SimCommand* c = find(words[0].text + " " + words[1].text)) {
      consumed = 2;
      return c;
    }
  }
  if (const SimCommand* c = find(words[0].text)) {
    consumed = 1;
    return c;
  }
  return nullptr;
}

const std::map<std::string, SimCommand, std::less<>>& CommandRegistry::all() { return table(); }

}  // namespace tracery::sim
