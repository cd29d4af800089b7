// tracery sim: runs the real engine and scenes headless, driven by a script.

#include <iostream>
#include <string>

#include "app/sim/command_registry.h"
#include "app/sim/script_error.h"
#include "app/sim/sim_options.h"
#include "app/sim/sim_runner.h"

int main(int argc, char** argv) {
  using namespace tracery::sim;
  SimOptions options;
  if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    std::cout << SimOptions::usage() << "\ncommands:\n";
    for (auto& [name, command] : CommandRegistry::all()) std::cout << "  " << command.usage << "\n";
    return SimRunner::kPassed;
  }
  try {
    options = SimOptions::parse(argc - 1, argv + 1);
  } catch (const ScriptError& e) {
    std::cout << "ERROR: " << e.what() << "\n" << SimOptions::usage() << std::endl;
    return SimRunner::kScriptError;
  }
  return SimRunner::run(options, std::cout);
}
