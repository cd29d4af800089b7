/*
 * Formats message pieces by appending them in turn to a single string, which joined creates and
 * appendPieces takes from its caller.
 */
#include "levels/joined_text.h"

namespace tracery {

void TextPiece::appendTo(std::string& out) const {
  switch (kind_) {
    case Kind::chars: out += static_cast<const char*>(at_); break;
    case Kind::string: out += *static_cast<const std::string*>(at_); break;
    // A view need not end in a zero character, so its stored length is used.
    case Kind::view: out.append(static_cast<const char*>(at_), static_cast<std::size_t>(value_)); break;
    case Kind::number: out += std::to_string(value_); break;
  }
}

void appendPieces(std::string& out, std::initializer_list<TextPiece> pieces) {
  for (const TextPiece& p : pieces) p.appendTo(out);
}

std::string joined(std::initializer_list<TextPiece> pieces) {
  std::string out;
  appendPieces(out, pieces);
  return out;
}

std::string counted(int n, const char* one, const char* many) { return joined({n, " ", n == 1 ? one : many}); }

}  // namespace tracery
