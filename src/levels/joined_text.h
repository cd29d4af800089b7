#pragma once
// Messages put together from their pieces in one call. A piece only points at its text (or
// holds its number); the one out-of-line `joined` reads and formats them, where a chain of
// std::string operator+ would build and free a temporary at every step of every message.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tracery {

// One piece of a message: text it points at (which must outlive the call) or a whole number.
class TextPiece {
 public:
  TextPiece(const char* text) : at_(text), kind_(Kind::chars) {}
  TextPiece(const std::string& text) : at_(&text), kind_(Kind::string) {}
  TextPiece(std::string_view text) : at_(text.data()), value_(static_cast<long long>(text.size())), kind_(Kind::view) {}
  TextPiece(int number) : value_(number), kind_(Kind::number) {}
  TextPiece(std::size_t number) : value_(static_cast<long long>(number)), kind_(Kind::number) {}

  // Appends the piece to `out`.
  void appendTo(std::string& out) const;

 private:
  enum class Kind : unsigned char { chars, string, view, number };
  const void* at_ = nullptr;  // the characters, or the std::string
  long long value_ = 0;       // the view's length, or the number
  Kind kind_;
};

// The pieces one after another, numbers in decimal ("point 3 (80, 600)").
std::string joined(std::initializer_list<TextPiece> pieces);

// Appends the pieces to `out`.
void appendPieces(std::string& out, std::initializer_list<TextPiece> pieces);

// A count with its noun: "1 point has", "3 points have".
std::string counted(int n, const char* one, const char* many);

}  // namespace tracery
