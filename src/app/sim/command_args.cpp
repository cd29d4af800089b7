/*
 * Checks and converts a command's words, turning each misuse into a ScriptError whose message
 * quotes the word or the usage. The typed readers fetch their word through text(), whose bounds
 * check must come first because they then index words_ directly.
 */
#include "app/sim/command_args.h"

#include "app/sim/script_error.h"
#include "app/sim/word_parser.h"
#include "platform/value.h"

namespace tracery::sim {

void CommandArgs::requireCount(std::size_t min, std::size_t max, const std::string& usage) const {
  if (words_.size() < min || words_.size() > max) {
    throw ScriptError((words_.size() < min ? "too few words: " : "too many words: ") + std::string("usage: ") +
                      usage);
  }
}

const std::string& CommandArgs::text(std::size_t i, const char* what) const {
  if (i >= words_.size()) throw ScriptError(command_ + ": missing " + what);
  return words_[i].text;
}

// A quoted word is refused even when it holds digits: 5 is an integer here, "5" in quotes is not.
// Both limits are inclusive, so with min 1 and max 10 the word 10 passes and 11 throws.
int CommandArgs::integer(std::size_t i, const char* what, long long min, long long max) const {
  const std::string& t = text(i, what);
  const auto v = words_[i].quoted ? std::nullopt : WordParser::toInt(t);
  if (!v) throw ScriptError("bad number '" + t + "': " + what + " must be an integer");
  if (*v < min || *v > max) {
    throw ScriptError("bad number '" + t + "': " + what + " must be from " + std::to_string(min) + " to " +
                      std::to_string(max));
  }
  return *v;
}

double CommandArgs::number(std::size_t i, const char* what, double min, double max) const {
  const std::string& t = text(i, what);
  const auto v = words_[i].quoted ? std::nullopt : WordParser::toNumber(t);
  if (!v) throw ScriptError("bad number '" + t + "': " + what + " must be a number");
  if (*v < min || *v > max) {
    // The limits are narrowed to float only for the message; the comparison above uses the full
    // doubles.
    throw ScriptError("bad number '" + t + "': " + what + " must be from " + platform::floatText(float(min)) +
                      " to " + platform::floatText(float(max)));
  }
  return *v;
}

bool CommandArgs::boolean(std::size_t i, const char* what) const {
  const std::string& t = text(i, what);
  if (t == "true") return true;
  if (t == "false") return false;
  throw ScriptError("bad word '" + t + "': " + what + " must be true or false");
}

}  // namespace tracery::sim
