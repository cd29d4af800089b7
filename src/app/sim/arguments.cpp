/*
 * Checks and converts the words of a script command, reporting unusable ones as a ScriptError that
 * quotes the word or the usage. The typed readers call text() first, whose bounds check lets them
 * index words_ directly afterwards. callValue() instead picks the type from the word's own form.
 */
#include "app/sim/arguments.h"

#include "platform/float_text.h"

namespace tracery::sim {

// Both bounds are inclusive: (1, 2) accepts one or two words.
void Arguments::requireCount(std::size_t min, std::size_t max) const {
  if (words_.size() < min || words_.size() > max) {
    throw ScriptError((words_.size() < min ? "too few words: " : "too many words: ") + std::string("usage: ") +
                      usage_);
  }
}

const std::string& Arguments::text(std::size_t i, const char* what) const {
  if (i >= words_.size()) throw ScriptError(command_ + ": missing " + what);
  return words_[i].text;
}

int Arguments::integer(std::size_t i, const char* what, long long min, long long max) const {
  const std::string& t = text(i, what);
  // A quoted word is text even when it holds digits, so "5" in quotes is refused here.
  const auto v = words_[i].quoted ? std::nullopt : Tokenizer::toInt(t);
  if (!v) throw ScriptError("bad number '" + t + "': " + what + " must be an integer");
  if (*v < min || *v > max) {
    throw ScriptError("bad number '" + t + "': " + what + " must be from " + std::to_string(min) + " to " +
                      std::to_string(max));
  }
  return *v;
}

double Arguments::number(std::size_t i, const char* what, double min, double max) const {
  const std::string& t = text(i, what);
  const auto v = words_[i].quoted ? std::nullopt : Tokenizer::toNumber(t);
  if (!v) throw ScriptError("bad number '" + t + "': " + what + " must be a number");
  if (*v < min || *v > max) {
    // Narrowing to float affects only the message; the comparison above uses the doubles.
    throw ScriptError("bad number '" + t + "': " + what + " must be from " + platform::floatText(float(min)) +
                      " to " + platform::floatText(float(max)));
  }
  return *v;
}

bool Arguments::boolean(std::size_t i, const char* what) const {
  const std::string& t = text(i, what);
  if (t == "true") return true;
  if (t == "false") return false;
  throw ScriptError("bad word '" + t + "': " + what + " must be true or false");
}

platform::Value Arguments::callValue(std::size_t i) const {
  const ScriptWord& word = words_.at(i);
  if (word.quoted) return word.text;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  if (auto n = Tokenizer::toInt(word.text)) return *n;
  if (word.text.find_first_of(".eE") != std::string::npos) {
    if (auto f = platform::parseFloat(word.text)) return *f;
  }
  // A digit-only word that failed as an int is out of range; say so rather than "bad word".
  if (Tokenizer::toNumber(word.text)) throw ScriptError("bad number '" + word.text + "': out of range");
  throw ScriptError("bad argument '" + word.text +
                    "': expected an integer, a number, true/false or a double-quoted string");
}

}  // namespace tracery::sim
