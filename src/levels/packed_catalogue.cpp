#include "levels/packed_catalogue.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tracery {

namespace {

// Appends one coordinate to its plane (and to `exact` when it is off the grid); false when
// it is not a whole number that fits. A grid coordinate is written as its step after `base`
// (modulo kYSteps), and `base` becomes its step when `relative` is set.
bool packCoordinate(float v, bool relative, int& base, std::vector<std::uint8_t>& plane,
                    std::vector<std::int16_t>& exact) {
  // -0 would come back as +0, so it is refused with the fractions and the out-of-range.
  if (!(v >= -32768.0f && v <= 32767.0f) || std::floor(v) != v || (v == 0 && std::signbit(v))) return false;
  const int i = static_cast<int>(v);
  const int step = i / PackedCatalogue::kGrid;
  if (i % PackedCatalogue::kGrid == 0 && step >= 0 && step < PackedCatalogue::kExactCoordinate) {
    plane.push_back(static_cast<std::uint8_t>((step - base + PackedCatalogue::kYSteps) % PackedCatalogue::kYSteps));
    if (relative) base = step;
  } else {
    plane.push_back(PackedCatalogue::kExactCoordinate);
    exact.push_back(static_cast<std::int16_t>(i));
  }
  return true;
}

// One coordinate from its byte (a step after `base`, which a relative plane moves on), or
// from the next exact value when the byte defers to it.
float unpackCoordinate(std::uint8_t byte, bool relative, int& base, const std::int16_t*& exact) {
  if (byte == PackedCatalogue::kExactCoordinate) return static_cast<float>(*exact++);
  const int step = (base + byte) % PackedCatalogue::kYSteps;
  if (relative) base = step;
  return static_cast<float>(step * PackedCatalogue::kGrid);
}

}  // namespace

std::optional<PackedPlanes> packCatalogue(std::span<const LevelGraph> levels) {
  PackedPlanes out;
  for (const LevelGraph& level : levels) {
    const int points = static_cast<int>(level.points.size());
    if (points > PackedCatalogue::kMaxPoints || level.lines.size() > 255) return std::nullopt;
    out.counts.push_back(static_cast<std::uint8_t>(points));
    out.counts.push_back(static_cast<std::uint8_t>(level.lines.size()));
    int noBase = 0, y = 0;
    for (const GraphPoint& p : level.points) {
      if (!packCoordinate(p.x, false, noBase, out.xs, out.exact) || !packCoordinate(p.y, true, y, out.ys, out.exact)) {
        return std::nullopt;
      }
    }
    int previousLow = 0;
    for (const GraphLine& l : level.lines) {
      if (l.a < 0 || l.a >= points || l.b < 0 || l.b >= points || l.kind < 1 || l.kind > 4) return std::nullopt;
      const int low = std::min(l.a, l.b), high = std::max(l.a, l.b);
      out.lineStarts.push_back(static_cast<std::uint8_t>((low - previousLow) & 0xff));
      out.lineEnds.push_back(static_cast<std::uint8_t>((high - low) | (l.a > l.b ? PackedCatalogue::kMaxPoints : 0) |
                                                       ((l.kind - 1) << 6)));
      previousLow = low;
    }
  }
  return out;
}

ExpandedCatalogue::ExpandedCatalogue(const PackedCatalogue& packed) {
  // Room for everything up front: the entries view `numbers_` and the records view `entries_`,
  // so neither may move once the first view is taken; and nothing is filled twice. Every line
  // gets three numbers, of which a kind-1 entry views the first two.
  const std::size_t levels = packed.levels();
  numbers_.reset(new float[2 * packed.xs.size() + 3 * packed.lineStarts.size()]);
  entries_.reserve(packed.xs.size() + packed.lineStarts.size());
  records_.reserve(levels);
  float* n = numbers_.get();
  const std::int16_t* exact = packed.exact.data();
  std::size_t point = 0, line = 0;
  for (std::size_t i = 0; i < levels; ++i) {
    const std::size_t points = packed.counts[2 * i], lines = packed.counts[2 * i + 1];
    const std::size_t pointEntries = entries_.size();
    int noBase = 0, y = 0;
    for (std::size_t k = 0; k < points; ++k, ++point, n += 2) {
      n[0] = unpackCoordinate(packed.xs[point], false, noBase, exact);
      n[1] = unpackCoordinate(packed.ys[point], true, y, exact);
      entries_.emplace_back(n, 2);
    }
    const std::size_t lineEntries = entries_.size();
    int low = 0;
    for (std::size_t k = 0; k < lines; ++k, ++line, n += 3) {
      const std::uint8_t end = packed.lineEnds[line];
      low = PackedCatalogue::lineLow(packed.lineStarts[line], low);
      const int high = PackedCatalogue::lineHigh(end, low);
      const bool reversed = PackedCatalogue::lineReversed(end);
      const int kind = PackedCatalogue::lineKind(end);
      n[0] = static_cast<float>(reversed ? high : low);
      n[1] = static_cast<float>(reversed ? low : high);
      n[2] = static_cast<float>(kind);
      entries_.emplace_back(n, kind == 1 ? 2 : 3);
    }
    const LevelEntry* e = entries_.data();
    records_.push_back(LevelRecord{{LevelTable(e + pointEntries, points), LevelTable(e + lineEntries, lines)}});
  }
}

}  // namespace tracery
