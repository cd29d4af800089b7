// tracery sim: runs the real engine and scenes headless, driven by a script.

#include <iostream>
#include <string>

#include "app/sim/runner.h"
#include "app/sim/tokenizer.h"

int main(int argc, char** argv) {
  using namespace tracery::sim;
  if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    Runner::help(std::cout);
    return Runner::kPassed;
  }
  SimOptions options;
  try {
    options = SimOptions::parse(argc - 1, argv + 1);
  } catch (const ScriptError& e) {
    std::cout << "ERROR: " << e.what() << "\n" << SimOptions::usage() << std::endl;
    return Runner::kScriptError;
  }
  return Runner::run(options, std::cout);
}
