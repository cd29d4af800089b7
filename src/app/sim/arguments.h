#pragma once
// The words of one command after its name, with strict readers that throw ScriptError.

#include <cstddef>
#include <string>
#include <vector>

#include "app/sim/tokenizer.h"
#include "platform/value.h"

namespace tracery::sim {

class Arguments {
 public:
  // `command` is the command's name as matched ("frames", "expect log") and `usage` the
  // command with its arguments ("frames N"), both for messages.
  Arguments(std::string command, std::string usage, std::vector<ScriptWord> words)
      : command_(std::move(command)), usage_(std::move(usage)), words_(std::move(words)) {}

  // The command's name.
  const std::string& command() const { return command_; }
  // The command with its arguments.
  const std::string& usage() const { return usage_; }
  // The words.
  const std::vector<ScriptWord>& words() const { return words_; }
  std::size_t size() const { return words_.size(); }
  const ScriptWord& operator[](std::size_t i) const { return words_.at(i); }

  // Throws unless there are between `min` and `max` words.
  void requireCount(std::size_t min, std::size_t max) const;
  // Word i's text; throws when missing.
  const std::string& text(std::size_t i, const char* what) const;
  // Word i as a 32-bit integer within [min, max]; throws when missing or not one.
  int integer(std::size_t i, const char* what, long long min, long long max) const;
  // Word i as a finite number within [min, max]; throws when missing or not one.
  double number(std::size_t i, const char* what, double min, double max) const;
  // Word i as true/false; throws otherwise.
  bool boolean(std::size_t i, const char* what) const;
  // Word i as an argument of a call by name: a quoted word is a string (an object's name, a
  // colour, "X Y Z"), true/false a boolean, an integer an int, a decimal a float; anything
  // else throws.
  platform::Value callValue(std::size_t i) const;

 private:
  std::string command_;
  std::string usage_;
  std::vector<ScriptWord> words_;
};

}  // namespace tracery::sim
