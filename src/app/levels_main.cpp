// The level catalogue tool: proves, measures, exports and draws the built-in levels, and reads
// and writes the figures that travel as share codes.
//   verify | stats | dump | solve N | sheet FILE.png | touch-model | encode N | decode CODE
//   | daily YYYY-MM-DD

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include "figures/civil_date.h"
#include "figures/daily_figure.h"
#include "figures/design_level.h"
#include "figures/share_code.h"
#include "levels/level_graph.h"
#include "levels/level_rules.h"
#include "levels/level_solver.h"
#include "levels/level_stats.h"
#include "levels/owned_record.h"
#include "levels/touch_model.h"
#include "levels/variables.h"
#include "platform/float_text.h"

namespace tracery {
namespace {

// Refers to the vector held by the Variables instance instead of copying it. Level N on the
// command line is entry N - 1 here.
const std::vector<LevelRecord>& catalogue() { return Variables::Instance().arrLevels; }

// Returns the status for a malformed command line, so main can return the call itself. Status 1 is
// kept for a command that was understood but whose work failed.
int usage() {
  std::fputs(
      "usage: tracery levels COMMAND\n"
      "  verify          check every level against the rules and the fixed records\n"
      "  stats           print the page table of the catalogue\n"
      "  dump            print the catalogue as JSON\n"
      "  solve N         valid starts of level N (1-120) and one stroke from the first\n"
      "  sheet FILE.png  draw every level on one contact sheet (valid starts ringed when\n"
      "                  not every point is one)\n"
      "  touch-model     count the modelled finger strokes that miss or touch the wrong point,\n"
      "                  for each tracer tip radius tried\n"
      "  encode N        the share code of level N (1-120)\n"
      "  decode CODE     the figure of a share code as JSON, or why the code is refused\n"
      "  daily DATE      the daily figure of DATE (YYYY-MM-DD) as JSON, then its share code\n",
      stderr);
  return 2;
}

// The violations go to stdout, one per line, and their count to stderr, so a caller can collect
// the list alone. The exit status is 1 as soon as there is one violation.
int verify() {
  const std::vector<RuleViolation> found = checkCatalogue(catalogue());
  for (const RuleViolation& v : found) std::printf("%s\n", v.message.c_str());
  if (!found.empty()) {
    std::fprintf(stderr, "verify: %zu violations\n", found.size());
    return 1;
  }
  std::printf("verify: all %zu levels obey the seven rules and the fixed records match\n", catalogue().size());
  return 0;
}

// Differences from the designed table are only reported: the status stays 0 either way, so a
// script that needs a pass or fail result cannot take it from here.
int stats() {
  const CatalogueStats s = computeStats(catalogue());
  std::fputs(formatStats(s).c_str(), stdout);
  // Whether the figures meet the designed table goes to stderr so the table stays clean.
  const std::vector<std::string> diff = compareStats(s, expectedStats());
  if (diff.empty()) {
    std::fputs("stats: every figure matches the designed page table\n", stderr);
  } else {
    std::fprintf(stderr, "stats: %zu figures differ from the designed page table:\n", diff.size());
    for (const std::string& d : diff) std::fprintf(stderr, "  %s\n", d.c_str());
  }
  return 0;
}

std::string jsonNumber(float v) {
  return std::isfinite(v) ? platform::formatFloat(v) : "null";  // JSON has no NaN or infinity
}

// Writes the separator before each element but the first, so none trails. Rows may differ in
// length: a row of two numbers and a row of one give the shape [[a, b], [c]], and an empty table
// gives [].
std::string jsonTable(const LevelTable& table) {
  std::string s = "[";
  for (std::size_t i = 0; i < table.size(); ++i) {
    s += i ? ", [" : "[";
    for (std::size_t k = 0; k < table[i].size(); ++k) {
      if (k) s += ", ";
      s += jsonNumber(table[i][k]);
    }
    s += "]";
  }
  return s + "]";
}

// One record as dump writes each entry: {"points": [...], "lines": [...]}.
std::string jsonRecord(const LevelRecord& record) {
  return "{\"points\": " + jsonTable(record.points()) + ", \"lines\": " + jsonTable(record.lines()) + "}";
}

int dump() {
  const auto& levels = catalogue();
  std::fputs("[\n", stdout);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // JSON allows no comma after the last entry. Comparing i + 1 with the size avoids subtracting
    // from an unsigned value.
    std::printf("  %s%s\n", jsonRecord(levels[i]).c_str(), i + 1 < levels.size() ? "," : "");
  }
  std::fputs("]\n", stdout);
  return 0;
}

// The values 3, 1, 2 become "3 1 2"; an empty vector gives an empty string.
std::string joined(const std::vector<int>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(v[i]);
  }
  return s;
}

// A level number from the command line; 0 (after a message naming `command`) when it is not one.
int levelNumberArg(const char* command, std::string_view arg) {
  // The upper bound comes from the catalogue itself, so the check and its message follow the
  // number of levels loaded.
  const int count = static_cast<int>(catalogue().size());
  int number = 0;
  const auto res = std::from_chars(arg.data(), arg.data() + arg.size(), number);
  // from_chars stops at the first character that does not fit, so "12x" yields 12 with res.ptr at
  // the x; comparing it with the end refuses such input. An empty word or "+5" fails in ec, while
  // "0" and "-3" parse and fail the range test.
  if (res.ec != std::errc() || res.ptr != arg.data() + arg.size() || number < 1 || number > count) {
    std::fprintf(stderr, "%s: level number must be a whole number from 1 to %d, not \"%.*s\"\n", command, count,
                 static_cast<int>(arg.size()), arg.data());
    return 0;
  }
  return number;
}

// Exits with 2 for a bad level number, 1 for a level without a valid start, and 0 otherwise.
int solve(std::string_view arg) {
  const int number = levelNumberArg("solve", arg);
  // Levels count from 1, so 0 is free to mean failure; levelNumberArg has already printed the
  // reason.
  if (number == 0) return 2;
  const LevelGraph g = toGraph(catalogue()[static_cast<std::size_t>(number - 1)]);
  const std::vector<int> starts = validStarts(g);
  if (starts.empty()) {
    std::printf("level %d: no valid start; the level cannot be finished\n", number);
    return 1;
  }
  std::printf("level %d: valid starts %s\n", number, joined(starts).c_str());
  // starts.front() needs the empty case to have returned above. The solver's result is optional,
  // so it is tested before being dereferenced.
  const auto stroke = solveFrom(g, starts.front());
  std::printf("stroke from %d: %s\n", starts.front(), stroke ? joined(*stroke).c_str() : "(none)");
  return 0;
}

// Converts the catalogue record to a graph and then to a DesignLevel, the form encodeFigure takes.
// Points keep their order, because the lines refer to them by index.
int encode(std::string_view arg) {
  const int number = levelNumberArg("encode", arg);
  if (number == 0) return 2;
  const LevelGraph g = toGraph(catalogue()[static_cast<std::size_t>(number - 1)]);
  DesignLevel level;
  // A design point holds whole numbers, so the cast drops a fraction: 120.5 would become 120.
  for (const GraphPoint& p : g.points) level.points.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  for (const GraphLine& l : g.lines) level.lines.push_back({l.a, l.b, l.kind});
  std::printf("%s\n", encodeFigure(level).c_str());
  return 0;
}

// A refused code exits with 1 and its reason on stderr, leaving stdout empty for a reader that
// expects JSON.
int decode(std::string_view code) {
  const DecodedFigure d = decodeFigure(code);
  if (!d.level) {
    std::fprintf(stderr, "decode: refused: %s\n", d.problem.c_str());
    return 1;
  }
  // Kept as a named local so that the owner outlives the record being read from it.
  const OwnedRecord record(graphOf(*d.level));
  std::printf("%s\n", jsonRecord(record.record()).c_str());
  return 0;
}

// Turns the date into a day number, which is the only input to the figure. The JSON and the share
// code are both made from the same level, so they describe one figure.
int daily(std::string_view date) {
  const std::optional<CivilDate> d = parseIsoDate(date);
  // The date must be refused here, before daysFromCivil dereferences the optional.
  if (!d) {
    std::fprintf(stderr, "daily: the date must be a real date written YYYY-MM-DD, not \"%.*s\"\n",
                 static_cast<int>(date.size()), date.data());
    return 2;
  }
  const DesignLevel level = dailyFigure(daysFromCivil(*d));
  const OwnedRecord record(graphOf(level));
  std::printf("%s\n%s\n", jsonRecord(record.record()).c_str(), encodeFigure(level).c_str());
  return 0;
}

// A small anti-aliased RGB canvas, enough for a contact sheet.
class Image {
 public:
  // Pixels are stored row by row, three bytes each, without padding. The cast makes the product a
  // size_t before it can overflow an int, and i % 3 picks the background's red, green or blue
  // byte.
  Image(int w, int h, const unsigned char bg[3]) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 3) {
    for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = bg[i % 3];
  }

  // The right and bottom edges are excluded: x0 = 10 and x1 = 12 fill columns 10 and 11. Clipping
  // to the image comes first because blend does no bounds check.
  void rect(int x0, int y0, int x1, int y1, const unsigned char c[3]) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) blend(x, y, c, 1.0);
  }

  // A segment of the given width with round ends.
  void line(double ax, double ay, double bx, double by, double width, const unsigned char c[3]) {
    const double r = width / 2;
    // The box around the segment is widened by the radius and one more pixel, leaving room for the
    // soft edge.
    const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - r - 1));
    const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + r + 1));
    const int y0 = static_cast<int>(std::floor(std::min(ay, by) - r - 1));
    const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + r + 1));
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y) {
      for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
        const double px = x + 0.5 - ax, py = y + 0.5 - ay;
        // The pixel centre is projected onto the segment, with t = 0 at a and t = 1 at b. Clamping
        // t measures pixels beyond an end from that end, which rounds it; a zero-length segment
        // uses t = 0 to avoid dividing by zero.
        const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(px - t * dx, py - t * dy);
        // Coverage falls from 1 to 0 over one pixel across the edge. For width 4, r is 2: a
        // distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
        const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
        if (cover > 0) blend(x, y, c, cover);
      }
    }
  }

  // Both ends coincide, so line measures distance from a single point and its round ends form the
  // disc.
  void disc(double cx, double cy, double r, const unsigned char c[3]) { line(cx, cy, cx, cy, 2 * r, c); }

  // Measures how far each pixel centre lies from the circle rather than from its middle. With r =
  // 7 and width 1.5, a pixel 7 from the middle is fully covered, one 8 away gets 0.25 and one 8.25
  // away gets nothing.
  void ring(double cx, double cy, double r, double width, const unsigned char c[3]) {
    for (int y = static_cast<int>(cy - r - width); y <= static_cast<int>(cy + r + width) + 1; ++y) {
      for (int x = static_cast<int>(cx - r - width); x <= static_cast<int>(cx + r + width) + 1; ++x) {
        // The loop bounds are not clipped as in line, so pixels outside the image must be skipped
        // before blend indexes them.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
        const double cover = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
        if (cover > 0) blend(x, y, c, cover);
      }
    }
  }

  // Text in stb_easy_font's pixel font, scaled by a whole factor.
  void text(int x, int y, int scale, const std::string& s, const unsigned char c[3]) {
    // Static to keep this large array off the stack. Each call overwrites it, so text must not run
    // on two threads at once. At 64 bytes a quad it has room for 1562 quads.
    static char buffer[99999];
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(s.c_str()), nullptr, buffer, sizeof buffer);
    for (int q = 0; q < quads; ++q) {
      const float* v = reinterpret_cast<const float*>(buffer + q * 64);
      // Each vertex is x, y, z and a packed colour: 16 bytes; corners 0 and 2 span the quad.
      const float qx0 = v[0], qy0 = v[1], qx1 = v[8], qy1 = v[9];
      // Corners are scaled before the offset is added. As rect leaves out its right and bottom
      // edges, quads that share an edge meet without overlapping.
      rect(x + static_cast<int>(qx0 * scale), y + static_cast<int>(qy0 * scale), x + static_cast<int>(qx1 * scale),
           y + static_cast<int>(qy1 * scale), c);
    }
  }

  // The width is for scale 1; callers multiply it by the scale they pass to text.
  static int textWidth(const std::string& s) { return stb_easy_font_width(const_cast<char*>(s.c_str())); }

  bool writePng(const std::string& path) const {
    // The last argument is the bytes per row, which must match the unpadded layout of px_. stb
    // returns 0 on failure.
    return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
  }

 private:
  // The caller must keep x and y inside the image and a within 0 to 1. Each channel moves that
  // share of the way to c: from 24 towards 235 at 0.5 gives 129.5, rounded to 130.
  void blend(int x, int y, const unsigned char c[3], double a) {
    unsigned char* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 3];
    for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::lround(p[k] + (c[k] - p[k]) * a));
  }

  int w_, h_;
  std::vector<unsigned char> px_;
};

// Draws each level in its own cell, twelve to a row. Later drawing covers earlier, so the order is
// panel, lines, points, rings and number.
int sheet(const std::string& path) {
  constexpr int kColumns = 12;
  // At scale 0.3 the drawn part is 460 * 0.3 = 138 wide and 610 * 0.3 = 183 high. That leaves 6
  // pixels at each side and above, and 26 below for the number; a change to one of these sizes
  // must keep that room.
  constexpr int kCellW = 150, kCellH = 215;
  // The drawn part of the design frame, around the area points may use (x 30-440, y 110-680).
  constexpr double kLeft = 10, kTop = 90, kRight = 470, kBottom = 700, kScale = 0.3;
  const unsigned char bg[3] = {24, 24, 30}, panel[3] = {40, 40, 50}, white[3] = {235, 235, 235},
                      yellow[3] = {255, 235, 4}, label[3] = {200, 200, 210};
  // Indexed by line kind 1 to 4; entry 0, grey, stands for a kind outside that range.
  const unsigned char kindColour[5][3] = {{128, 128, 128}, {0, 230, 230}, {255, 60, 60}, {90, 230, 90}, {255, 150, 40}};

  const auto& levels = catalogue();
  // Rounds up so a partly filled last row still gets space: 120 levels need 10 rows, 121 need 11.
  const int rows = static_cast<int>((levels.size() + kColumns - 1) / kColumns);
  Image img(kColumns * kCellW, rows * kCellH, bg);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Index 13 falls in column 1 of row 1, so its cell starts at (150, 215).
    const int cx = static_cast<int>(i % kColumns) * kCellW, cy = static_cast<int>(i / kColumns) * kCellH;
    const double ox = cx + (kCellW - (kRight - kLeft) * kScale) / 2, oy = cy + 6;
    img.rect(static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox + (kRight - kLeft) * kScale),
             static_cast<int>(oy + (kBottom - kTop) * kScale), panel);
    const LevelGraph g = toGraph(levels[i]);
    // X and Y map design coordinates to sheet pixels. Y is not flipped, so both run downwards.
    auto X = [&](float x) { return ox + (x - kLeft) * kScale; };
    auto Y = [&](float y) { return oy + (y - kTop) * kScale; };
    const int n = static_cast<int>(g.points.size());
    for (const GraphLine& l : g.lines) {
      // The sheet does not run verify first, so a line naming a point that does not exist is
      // skipped here instead of indexing outside g.points.
      if (l.a < 0 || l.a >= n || l.b < 0 || l.b >= n) continue;
      const GraphPoint a = g.points[static_cast<std::size_t>(l.a)], b = g.points[static_cast<std::size_t>(l.b)];
      const unsigned char* c = kindColour[l.kind >= 1 && l.kind <= 4 ? l.kind : 0];
      const double ax = X(a.x), ay = Y(a.y), bx = X(b.x), by = Y(b.y);
      // Lines that must be passed twice are drawn thicker.
      img.line(ax, ay, bx, by, passesNeeded(l.kind) == 2 ? 4.0 : 2.5, c);
      if (!isTwoWay(l.kind)) {
        // A chevron at the middle pointing from a to b.
        const double len = std::hypot(bx - ax, by - ay);
        // Almost coincident ends give no usable direction, and a length of 0 would divide by zero
        // below. Only the chevron is skipped, since the line is already drawn.
        if (len < 1) continue;
        // (ux, uy) is the unit direction and the tip lies 3 pixels past the middle. Each arm runs
        // 7 back and 5 sideways: for a line going right with its middle at (50, 50), the tip is
        // (53, 50) and the arms end at (46, 55) and (46, 45).
        const double ux = (bx - ax) / len, uy = (by - ay) / len, mx = (ax + bx) / 2 + ux * 3, my = (ay + by) / 2 + uy * 3;
        for (const double side : {-1.0, 1.0}) {
          img.line(mx, my, mx - ux * 7 + side * uy * 5, my - uy * 7 - side * ux * 5, 2.5, c);
        }
      }
    }
    const std::vector<int> starts = validStarts(g);
    for (int p = 0; p < n; ++p) {
      img.disc(X(g.points[static_cast<std::size_t>(p)].x), Y(g.points[static_cast<std::size_t>(p)].y), 3.5, white);
    }
    // Rings would say nothing where each point is a start, so they are left out. With no start at
    // all the loop draws none, and the number's exclamation mark shows that case instead.
    if (static_cast<int>(starts.size()) != n) {
      for (const int p : starts) {
        img.ring(X(g.points[static_cast<std::size_t>(p)].x), Y(g.points[static_cast<std::size_t>(p)].y), 7, 1.5, yellow);
      }
    }
    const std::string number = std::to_string(i + 1) + (starts.empty() ? " !" : "");
    // The width is doubled to match the scale of 2 passed to text, which centres the number in its
    // cell.
    img.text(cx + (kCellW - 2 * Image::textWidth(number)) / 2, cy + kCellH - 22, 2, number, label);
  }
  if (!img.writePng(path)) {
    std::fprintf(stderr, "sheet: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("sheet: %zu levels drawn to %s\n", levels.size(), path.c_str());
  return 0;
}

// The tip radii tried: today's, one between, and the largest that keeps tip + point contact
// (with the points' 0.05) under the 22 units by which every point clears a line it does not end.
constexpr float kTipRadii[] = {0.10f, 0.13f, 0.165f};
// Held constant across the runs, so the rows differ only in tip radius.
constexpr float kPointRadius = 0.05f;

// Builds the graphs once and runs the same model on them for each tip radius. The model's settings
// and seed are printed with the table so a result can be tied to its inputs.
int touchModel() {
  std::vector<LevelGraph> graphs;
  for (const LevelRecord& r : catalogue()) graphs.push_back(toGraph(r));
  const FingerModel model;
  const std::vector<TouchModelRow> rows =
      runTouchModel(graphs, std::vector<float>(std::begin(kTipRadii), std::end(kTipRadii)), kPointRadius, model);
  std::printf("touch model: %zu levels, %d strokes each along the solver's stroke; the finger wanders %g and\n"
              "cuts turns by %g design units (one standard deviation), seed %llu\n",
              graphs.size(), model.strokesPerLevel, static_cast<double>(model.lateral),
              static_cast<double>(model.cornerCut), static_cast<unsigned long long>(model.seed));
  std::printf("%-11s %-8s %-8s %-8s %-8s %s\n", "tip radius", "contact", "strokes", "missed", "touched", "errors");
  for (const TouchModelRow& row : rows) {
    std::printf("%-11.3f %-8.1f %-8d %-8d %-8d %d\n", static_cast<double>(row.tipRadius),
                static_cast<double>(row.reach), row.strokes, row.missed, row.touched, row.errors());
  }
  // The result is a pointer that may be null, in which case the closing line is left out.
  if (const TouchModelRow* best = bestRow(rows)) {
    std::printf("fewest errors: tip radius %.3f\n", static_cast<double>(best->tipRadius));
  }
  return 0;
}

}  // namespace
}  // namespace tracery

// Each command needs its exact number of words, so a known command with one missing or extra falls
// through to usage and status 2. argc is tested before argv[1] is read, and an empty file name for
// sheet is refused too.
int main(int argc, char** argv) {
  using namespace tracery;
  if (argc < 2) return usage();
  const std::string_view cmd = argv[1];
  if (cmd == "verify" && argc == 2) return verify();
  if (cmd == "stats" && argc == 2) return stats();
  if (cmd == "dump" && argc == 2) return dump();
  if (cmd == "solve" && argc == 3) return solve(argv[2]);
  if (cmd == "sheet" && argc == 3 && argv[2][0] != '\0') return sheet(argv[2]);
  if (cmd == "touch-model" && argc == 2) return touchModel();
  if (cmd == "encode" && argc == 3) return encode(argv[2]);
  if (cmd == "decode" && argc == 3) return decode(argv[2]);
  if (cmd == "daily" && argc == 3) return daily(argv[2]);
  return usage();
}
