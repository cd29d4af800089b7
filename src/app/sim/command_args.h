#pragma once
// The words of one command after its name, with strict readers that throw ScriptError.

#include <cstddef>
#include <string>
#include <vector>

#include "app/sim/script_word.h"

namespace tracery::sim {

class CommandArgs {
 public:
  // `command` is the command's name as matched ("frames", "expect log"), for messages.
  CommandArgs(std::string command, std::vector<ScriptWord> words)
      : command_(std::move(command)), words_(std::move(words)) {}

  // The command's name.
  const std::string& command() const { return command_; }
  // The words.
  const std::vector<ScriptWord>& words() const { return words_; }
  std::size_t size() const { return words_.size(); }
  const ScriptWord& operator[](std::size_t i) const { return words_.at(i); }

  // Throws unless there are between `min` and `max` words; `usage` names them.
  void requireCount(std::size_t min, std::size_t max, const std::string& usage) const;
  // Word i's text; throws when missing.
  const std::string& text(std::size_t i, const char* what) const;
  // Word i as a 32-bit integer within [min, max]; throws when missing or not one.
  int integer(std::size_t i, const char* what, long long min, long long max) const;
  // Word i as a finite number within [min, max]; throws when missing or not one.
  double number(std::size_t i, const char* what, double min, double max) const;
  // Word i as true/false; throws otherwise.
  bool boolean(std::size_t i, const char* what) const;

 private:
  std::string command_;
  std::vector<ScriptWord> words_;
};

}  // namespace tracery::sim
