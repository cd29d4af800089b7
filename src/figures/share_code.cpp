/*
 * Packs a figure into a short text of bit fields and reads such a text back. encodeFigure first
 * checks that the values fit their fields and then feeds them to BitWriter; decodeFigure screens
 * the text and then pulls the fields from BitReader. The order of the fields is written out in
 * both, so the two must change together. The widths come from the shared xAxis, yAxis and
 * indexBits, and changing those gives codes already shared another meaning.
 */
#include "figures/share_code.h"

#include <array>
#include <cstdint>
#include <vector>

#include "levels/joined_text.h"
#include "levels/level_rules.h"
#include "levels/owned_record.h"

namespace tracery {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Five bits can express 31 and six bits 63, so the decoder still has to compare the counts it
// reads with these limits.
constexpr int kMaxPoints = 30, kMaxLines = 40;
constexpr int kMinX = 30, kMaxX = 440, kMinY = 110, kMaxY = 680;
// Ascending, because stepIndexOf searches from the end for the largest. Four entries fill the
// 2-bit index, so whatever the decoder reads is a valid position.
constexpr std::array<int, 4> kSteps = {1, 5, 20, 40};

// The value of a code character, or -1.
int valueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The fewest bits that hold 0..max.
int bitsFor(int max) {
  int bits = 0;
  while ((1 << bits) <= max) ++bits;
  return bits;
}

// One axis of the frame at a step: the stored value is coord / step - low, 0..high - low.
struct Axis {
  int low;
  int high;
  int bits() const { return bitsFor(high - low); }
};
// The low end rounds up and the high end down, so only multiples inside the frame count. At step
// 40, x has low 69 / 40 = 1 and high 11, a range of 10 in 4 bits.
Axis xAxis(int step) { return {(kMinX + step - 1) / step, kMaxX / step}; }
Axis yAxis(int step) { return {(kMinY + step - 1) / step, kMaxY / step}; }

// The largest step that divides every coordinate (the last, 40, for a figure without points).
int stepIndexOf(const DesignLevel& level) {
  for (int s = static_cast<int>(kSteps.size()) - 1; s > 0; --s) {
    bool divides = true;
    for (const SketchPoint& p : level.points) divides = divides && p.x % kSteps[static_cast<std::size_t>(s)] == 0 &&
                                                          p.y % kSteps[static_cast<std::size_t>(s)] == 0;
    if (divides) return s;
  }
  return 0;
}

// With one point or none there is nothing to tell apart, so an index takes no bits. Three points
// take 2 bits, which can also express a 3 that the decoder must refuse.
int indexBits(int points) { return points > 1 ? bitsFor(points - 1) : 0; }

// Writes bits into code characters as they come, six to a character.
class BitWriter {
 public:
  void put(int value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      // The highest bit goes first. Bits of the value above the given width are dropped silently,
      // so callers check ranges beforehand.
      pending_ = pending_ * 2 + ((value >> i) & 1);
      if (++count_ == 6) flush();
    }
  }
  // The code so far, its last character padded with zero bits.
  std::string text() {
    if (count_ > 0) {
      pending_ <<= 6 - count_;
      flush();
    }
    return out_;
  }

 private:
  void flush() {
    out_ += kAlphabet[static_cast<std::size_t>(pending_)];
    pending_ = 0;
    count_ = 0;
  }

  std::string out_;
  int pending_ = 0;  // the bits of the character being written
  int count_ = 0;    // how many
};

// Reads the bits of a code's characters, already known to be all of the alphabet.
class BitReader {
 public:
  explicit BitReader(std::string_view chars) : chars_(chars) {}
  // Reads `bits` bits; false when the code ends first.
  bool take(int bits, int& value) {
    value = 0;
    for (int i = 0; i < bits; ++i) {
      if (at_ >= chars_.size() * 6) return false;
      value = value * 2 + bit(at_);
      ++at_;
    }
    return true;
  }
  // Whether what is left is only the zero padding of the last character.
  bool onlyPaddingLeft() const {
    if (wholeCharacterLeft()) return false;
    for (std::size_t k = at_; k < chars_.size() * 6; ++k) {
      if (bit(k)) return false;
    }
    return true;
  }
  bool wholeCharacterLeft() const { return chars_.size() * 6 - at_ >= 6; }

 private:
  // Bit 0 is the highest bit of the first character; k = 7 falls in character 1, shifted by 4.
  int bit(std::size_t k) const { return (valueOf(chars_[k / 6]) >> (5 - k % 6)) & 1; }

  std::string_view chars_;
  std::size_t at_ = 0;
};

DecodedFigure refused(std::string problem) { return {std::nullopt, std::move(problem)}; }
DecodedFigure refused(const char* problem) { return {std::nullopt, problem}; }
// The pieces only point at their text, so they are joined here, while the caller's temporaries,
// such as the result of shown, still live.
DecodedFigure refused(std::initializer_list<TextPiece> problem) { return refused(joined(problem)); }

std::string shown(char c) {
  if (c >= 0x21 && c <= 0x7e) return {'\'', c, '\''};
  static constexpr char kHex[] = "0123456789abcdef";
  const auto u = static_cast<unsigned char>(c);
  return {'b', 'y', 't', 'e', ' ', '0', 'x', kHex[u >> 4], kHex[u & 15]};
}

}  // namespace

std::string encodeFigure(const DesignLevel& level) {
  const int n = static_cast<int>(level.points.size());
  const int m = static_cast<int>(level.lines.size());
  if (n > kMaxPoints || m > kMaxLines) return {};
  for (const SketchPoint& p : level.points) {
    if (p.x < kMinX || p.x > kMaxX || p.y < kMinY || p.y > kMaxY) return {};
  }
  for (const DesignLine& l : level.lines) {
    if (l.a < 0 || l.a >= n || l.b < 0 || l.b >= n || l.kind < 1 || l.kind > 4) return {};
  }
  const int s = stepIndexOf(level);
  const int step = kSteps[static_cast<std::size_t>(s)];
  const Axis ax = xAxis(step), ay = yAxis(step);
  BitWriter w;
  w.put(kShareCodeVersion, 6);
  w.put(s, 2);
  w.put(n, 5);
  w.put(m, 6);
  for (const SketchPoint& p : level.points) {
    w.put(p.x / step - ax.low, ax.bits());
    w.put(p.y / step - ay.low, ay.bits());
  }
  const int ib = indexBits(n);
  for (const DesignLine& l : level.lines) {
    w.put(l.a, ib);
    w.put(l.b, ib);
    w.put(l.kind - 1, 2);
  }
  // A triangle on step 40 with three lines takes 13 bits of counts, 3 * 8 for points and 3 * 6 for
  // lines: 55 bits, so ten characters after the version, the last with 5 bits of padding.
  return w.text();
}

DecodedFigure decodeFigure(std::string_view code, CodeCheck check) {
  if (code.empty()) return refused("the code is empty");
  if (code.size() > kMaxShareCodeLength) {
    return refused({"the code is ", code.size(), " characters long; a share code has at most ",
                           kMaxShareCodeLength});
  }
  // Checked in full before any bit is read, because BitReader shifts whatever valueOf gives and
  // has no answer for -1.
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (valueOf(code[i]) < 0) {
      return refused({"character ", i + 1, " (", shown(code[i]), ") is not one a share code uses"});
    }
  }
  if (valueOf(code[0]) != kShareCodeVersion) {
    return refused({"the code is of version ", valueOf(code[0]), "; this game reads version ",
                           kShareCodeVersion});
  }
  BitReader r(code.substr(1));
  const char* const cut = "the code ends before its figure does";
  int s = 0, n = 0, m = 0;
  if (!r.take(2, s) || !r.take(5, n) || !r.take(6, m)) return refused(cut);
  if (n > kMaxPoints) return refused({"the code holds ", n, " points; a figure has at most 30"});
  if (m > kMaxLines) return refused({"the code holds ", m, " lines; a figure has at most 40"});
  if (n == 0 && m > 0) return refused("the code holds lines but no points");
  const int step = kSteps[static_cast<std::size_t>(s)];
  const Axis ax = xAxis(step), ay = yAxis(step);
  DesignLevel level;
  level.name = "shared";
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (!r.take(ax.bits(), x) || !r.take(ay.bits(), y)) return refused(cut);
    // A field can hold more than its axis: at step 1, x has 9 bits, up to 511, but the range ends
    // at 410.
    if (x > ax.high - ax.low || y > ay.high - ay.low) {
      return refused({"point ", i, " lies outside the frame"});
    }
    level.points.push_back({(x + ax.low) * step, (y + ay.low) * step});
  }
  const int ib = indexBits(n);
  for (int i = 0; i < m; ++i) {
    int a = 0, b = 0, kind = 0;
    if (!r.take(ib, a) || !r.take(ib, b) || !r.take(2, kind)) return refused(cut);
    for (const int end : {a, b}) {
      if (end >= n) {
        return refused({"line ", i, " ends at point ", end, ", but the figure has ",
                               n, " points"});
      }
    }
    // This also refuses any line in a figure of one point, where both indices take no bits and
    // read as 0.
    if (a == b) return refused({"line ", i, " joins point ", a, " to itself"});
    level.lines.push_back({a, b, kind + 1});
  }
  if (r.wholeCharacterLeft()) return refused("the code goes on after its figure");
  // Keeps one code per figure. A figure on step 40 could also be spelled out in units of 1 and
  // would decode to the same points, so the step read must be the one the encoder would pick.
  if (!r.onlyPaddingLeft() || stepIndexOf(level) != s) return refused("the code is not written as this game writes it");
  if (check == CodeCheck::rules) {
    const OwnedRecord record(graphOf(level));
    const std::vector<RuleViolation> broken = checkLevel(record.record(), 0);
    if (!broken.empty()) {
      // "level 0, rule 5: ..." becomes "the figure breaks rule 5: ...".
      return refused({"the figure breaks ", ruleWords(broken.front())});
    }
  }
  return {std::move(level), {}};
}

}  // namespace tracery
