/*
 * Builds a catalogue of straight-line figures from tables of sizes. Each builder function works
 * out coordinates for one group of shapes and hands Library::family a base drawing plus optional
 * extras; family draws the base with every subset of the extras, and add keeps a result if
 * figureFlaw reports nothing and its figureKey is new. figureLibrary runs the builders in a fixed
 * order on one Library, sets the shared gSnap flag to run the star and wheel builders again on a
 * coarser grid, then moves the figures out. The first figure with a given key wins, so the order
 * of calls and table rows decides which names survive. familyOf goes the other way and strips the
 * number and mask from a figure's name.
 */
#include "level_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>

namespace tracery {

namespace {

using P = SketchPoint;

// The loops over rows of sizes below copy each row into plain locals rather than structured
// bindings: the sketch lambdas capture them, and clang 14 cannot capture a binding.

std::size_t at(int i) { return static_cast<std::size_t>(i); }
using Draw = std::function<void(Sketch&)>;

constexpr double kPi = 3.14159265358979323846;

// std::lround rounds halves away from zero, so r5(-v) equals -r5(v): 62.5 gives 65 and -62.5 gives
// -65. Offsets on both sides of a centre therefore round to matching distances. Round the offset
// before adding the centre, as ring does, to keep that property.
int r5(double v) { return static_cast<int>(std::lround(v / 5.0)) * 5; }

// k points on an ellipse around (cx, cy), the first at `startDeg` (0 = right, -90 = top),
// rounded to 5 units so that mirror pairs stay exact mirrors.
// When set, ring points snap to the 40-unit grid (rows at 380 plus an odd multiple of 20,
// so that figures centred on y = 380 keep grid rows).
bool gSnap = false;

// Angles grow clockwise on the page, because y grows downwards: with startDeg = -90 and k = 4 the
// points come out top, right, bottom, left. Callers rely on this order when they join point i to i
// + 1 or i + 2. The step divides by k, so the last point stops one step short of the first and
// nothing is doubled.
std::vector<P> ring(int k, int cx, int cy, double rx, double ry, double startDeg) {
  std::vector<P> pts;
  for (int i = 0; i < k; ++i) {
    const double a = (startDeg + 360.0 * i / k) * kPi / 180.0;
    if (gSnap) {
      const int dx = static_cast<int>(std::lround(rx * std::cos(a) / 40.0)) * 40;
      // The 20 is taken off before rounding and put back after, so offsets are odd multiples of
      // 20. With cy = 380 and ry = 200, the top point gives (-200 - 20) / 40 = -5.5, rounded to
      // -6, so dy = -220 and y = 160; the bottom gives 4.5, rounded to 5, so dy = 220 and y = 600.
      // Both rows are multiples of 40.
      const int dy = static_cast<int>(std::lround((ry * std::sin(a) - 20.0) / 40.0)) * 40 + 20;
      pts.push_back({cx + dx, cy + dy});
    } else {
      pts.push_back({cx + r5(rx * std::cos(a)), cy + r5(ry * std::sin(a))});
    }
  }
  return pts;
}

// Shifts points vertically so that their extent is centred on y = cy.
void centreY(std::vector<P>& pts, int cy) {
  // The shift below is a multiple of 5, not of 40, so applying it to snapped points could push
  // them off their grid rows.
  if (gSnap) return;
  // The start values lie far outside the coordinates used here, so the first point replaces both.
  // For an empty vector they cancel to a shift based on cy alone, which then moves nothing.
  int lo = 10000;
  int hi = -10000;
  for (const auto& p : pts) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  // Odd rings reach further up than down, which is what this evens out. For five points with ry =
  // 250 around 380 the rows run from 130 to 580, their middle is 355, and everything moves down by
  // 25.
  const int shift = r5(cy - (lo + hi) / 2.0);
  for (auto& p : pts) p.y += shift;
}

void seg(Sketch& s, const P& a, const P& b) { s.line(a.x, a.y, b.x, b.y); }

// Collects accepted figures and remembers their keys, so figures from different builders are
// checked against each other. One instance has to serve the whole run: a second one would not know
// the keys of the first.
class Library {
 public:
  // Adds the figure of base plus every subset of the options that is clean.
  void family(const std::string& name, const Draw& base, const std::vector<Draw>& options) {
    // The work doubles with each extra option, and 1 << k must fit an int. The longest option
    // lists here have six entries, giving 64 drawings per call.
    const int k = static_cast<int>(options.size());
    for (int mask = 0; mask < (1 << k); ++mask) {
      // Each mask starts from an empty sketch and runs base again, so a draw function is called
      // many times and must give the same strokes each time.
      Sketch s;
      base(s);
      for (int i = 0; i < k; ++i) {
        // Bit i of the mask switches on options[i], and options run in list order after the base.
        // Mask 5 (binary 101) adds options 0 and 2; mask 0 is the base alone.
        if (mask & (1 << i)) options[static_cast<std::size_t>(i)](s);
      }
      // The mask goes into the name after a slash, as in "house3/5", and familyOf depends on that
      // slash. Reordering an options list changes which drawing a given name stands for. Rejected
      // masks leave gaps in the numbers.
      add(s.build(name + "/" + std::to_string(mask)));
    }
  }

  void add(Figure f) {
    // Flawed figures are turned away before their key is stored, so they never block a later
    // figure. Builders can therefore offer any combination of extras without checking themselves
    // whether the lines work together.
    if (!figureFlaw(f).empty()) return;
    // insert reports false in `second` if the key was already there, so one lookup both tests and
    // records. The earlier figure stays, with its name.
    if (!keys_.insert(figureKey(f)).second) return;
    figures_.push_back(std::move(f));
  }

  // Moves the list out and leaves keys_ filled, so this is the last call on a Library: figures
  // taken here would still count as duplicates if they were added again.
  std::vector<Figure> take() { return std::move(figures_); }

 private:
  std::set<std::string> keys_;
  std::vector<Figure> figures_;
};

// Tries two wall positions, three peak heights and three eave heights, which makes 18 outlines
// with up to 64 variants each. The right-hand x is 480 - x0, so both walls stand equally far from
// the centre column x = 240.
void houses(Library& lib) {
  int v = 0;
  for (int x0 : {40, 80}) {
    for (int ya : {120, 160, 200}) {
      for (int yr : {320, 360, 400}) {
        const int x1 = 480 - x0;
        // The shape with the inner walls, the highest peak and the lowest eaves gets its floor at
        // 680; the others stand on 640. The door and the diagonals use b as well, so they follow
        // the floor.
        const int b = (x0 == 80 && ya == 120 && yr == 400) ? 680 : 640;
        // Integer division rounds the middle of the wall down to a multiple of 40. For yr = 360
        // and b = 640 the middle is 500, and 500 / 40 = 12 gives 480.
        const int ym = ((yr + b) / 2 / 40) * 40;
        // The number counts shapes within this builder and starts at zero again on each call. It
        // must differ between calls of family that share a prefix, or their masks would produce
        // the same names.
        lib.family("house" + std::to_string(v++),
                   [=](Sketch& s) { s.path({{x0, b}, {x0, yr}, {240, ya}, {x1, yr}, {x1, b}}, true); },
                   {[=](Sketch& s) { s.line(x0, yr, x1, yr); },
                    [=](Sketch& s) { s.mirrorLine(x0, yr, x1, b); },
                    [=](Sketch& s) { s.line(x0, ym, x1, ym); },
                    [=](Sketch& s) { s.line(240, ya, 240, b); },
                    [=](Sketch& s) { s.path({{200, b}, {200, b - 120}, {280, b - 120}, {280, b}}); },
                    [=](Sketch& s) { s.mirrorLine(x0, yr, 240, b); }});
      }
    }
  }
}

void envelopes(Library& lib) {
  int v = 0;
  // The first element spells out std::pair, which fixes the element type of the list; the bare
  // braces after it then convert to that type. The tables further down use the same form.
  for (const auto& row : {std::pair{200, 560}, {240, 600}, {160, 600}, {200, 640}, {120, 560}, {120, 640}}) {
    const auto y0 = std::get<0>(row), y1 = std::get<1>(row);
    for (int x0 : {40, 80}) {
      const int x1 = 480 - x0;
      // Evaluated from left to right, so the middle is rounded down to the 40-unit grid: rows 200
      // and 560 have their middle at 380, which becomes 360. The flaps and the cross line all use
      // this same point, so they meet exactly.
      const int mid = (y0 + y1) / 2 / 40 * 40;
      lib.family("envelope" + std::to_string(v++),
                 [=](Sketch& s) { s.path({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true); },
                 {[=](Sketch& s) { s.mirrorLine(x0, y0, 240, mid); },
                  [=](Sketch& s) { s.mirrorLine(x0, y1, 240, mid); },
                  [=](Sketch& s) {
                    // The raised flap is drawn only if its tip stays at 120 or lower on the page.
                    // With y0 = 200 the tip lands on 120 and is drawn; with y0 = 160 it would land
                    // on 80, so the option adds no stroke and the drawing equals the one without
                    // this bit.
                    if (y0 - 80 >= 120) s.mirrorLine(x0, y0, 240, y0 - 80);
                  },
                  [=](Sketch& s) { s.line(x0, mid, x1, mid); },
                  [=](Sketch& s) { s.mirrorLine(x0, y0, x1, y1); },
                  [=](Sketch& s) { s.line(240, y0, 240, y1); }});
    }
  }
}

// Builds the figures with five, six and eight points. It runs once with gSnap off and once with it
// on, and the snapped run leaves out the shapes that need exact crossing points.
void stars(Library& lib) {
  // Some v++ expressions sit inside calls guarded by gSnap, so the counter advances only for
  // families that are really built, and numbers differ between the two runs.
  int v = 0;
  for (const auto& row : {std::pair{200.0, 250.0}, {200.0, 230.0}, {180.0, 240.0}, {210.0, 270.0}, {180.0, 180.0}}) {
    const auto rx = std::get<0>(row), ry = std::get<1>(row);
    std::vector<P> outer = ring(5, 240, 380, rx, ry, -90);
    // In a regular pentagram the crossings lie on a circle about 0.382 times the outer radius,
    // turned by half a turn, hence the start at 90 instead of -90. For rx = 200 the inner
    // half-width is 76.4.
    std::vector<P> inner = ring(5, 240, 380, rx * 0.382, ry * 0.382, 90);
    // Outer points, inner points and hub go into one list so that centreY moves them by one common
    // shift. Centring the rings separately would pull the crossings away from the star. Afterwards
    // slots 0 to 4 are the outer ring, 5 to 9 the inner ring and 10 the hub.
    std::vector<P> all = outer;
    all.insert(all.end(), inner.begin(), inner.end());
    all.push_back({240, 380});
    centreY(all, 380);
    for (int i = 0; i < 5; ++i) outer[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(i)];
    for (int i = 0; i < 5; ++i) inner[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(5 + i)];
    const P c = all[10];
    // Wraps the index so that draws can write O(i + 3) without a range check. The extra + 5 covers
    // negative indices, for which % gives a negative result in C++. The similar helpers below do
    // the same for their own ring size.
    auto O = [=](int i) { return outer[static_cast<std::size_t>((i % 5 + 5) % 5)]; };
    // inner[i] lies opposite outer[i], between outer[i+2] and outer[i+3].
    auto I = [=](int i) { return inner[static_cast<std::size_t>((i % 5 + 5) % 5)]; };
    // Pentagram through the true crossings: outer point i to inner points i+2 and i+3.
    if (!gSnap) lib.family("star5_" + std::to_string(v++),
               [=](Sketch& s) {
                 // The outline is made of ten short edges instead of five long chords, so the
                 // crossings are real end points that hub spokes and the inner pentagon can join.
                 // For the top point O(0) the neighbours are I(2) at -126 degrees and I(3) at -54
                 // degrees.
                 for (int i = 0; i < 5; ++i) {
                   seg(s, O(i), I(i + 2));
                   seg(s, O(i), I(i + 3));
                 }
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, I(i), I(i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, O(i), O(i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, c, I(i));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, I(i), O(i + 2)), seg(s, I(i), O(i + 3));
                }});
    // Plain pentagon and pentagram, with a hub.
    lib.family("pentagon" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < 5; ++i) seg(s, O(i), O(i + 1));
               },
               {[=](Sketch& s) {
                  // Here the pentagram is five full chords, each skipping one point, so its
                  // strokes do not end at the crossings as they do in the star above.
                  for (int i = 0; i < 5; ++i) seg(s, O(i), O(i + 2));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, c, O(i));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 5; ++i) seg(s, c, I(i));
                }});
  }
  for (const auto& row : {std::pair{200.0, 260.0}, {200.0, 230.0}, {190.0, 220.0}}) {
    const auto rx = std::get<0>(row), ry = std::get<1>(row);
    std::vector<P> outer = ring(6, 240, 380, rx, ry, -90);
    // In a regular hexagram the crossings lie at the outer radius divided by the square root of 3,
    // and start 30 degrees after the outer ring, so I(i) sits between O(i) and O(i + 1). With ry =
    // 260, I(0) and O(1) both land on y = 250, so the crossing stays on the triangle's side after
    // rounding.
    std::vector<P> inner = ring(6, 240, 380, rx / std::sqrt(3.0), ry / std::sqrt(3.0), -60);
    auto O = [=](int i) { return outer[static_cast<std::size_t>((i % 6 + 6) % 6)]; };
    auto I = [=](int i) { return inner[static_cast<std::size_t>((i % 6 + 6) % 6)]; };
    // No centreY is needed for six or eight points: a ring with an even count that starts at the
    // top also has a point straight below, so it is already centred on 380.
    const P c{240, 380};
    if (!gSnap) lib.family("star6_" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < 6; ++i) seg(s, O(i), I(i)), seg(s, I(i), O(i + 1));
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, I(i), I(i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, O(i), O(i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, c, I(i));
                },
                [=](Sketch& s) {
                  // Step 2 reaches three of the six tips, the corners of one of the two triangles.
                  for (int i = 0; i < 6; i += 2) seg(s, c, O(i));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, c, O(i));
                }});
    // Two plain triangles with crossings left unmarked, and a hexagon round them.
    lib.family("hexagram" + std::to_string(v++),
               [=](Sketch& s) {
                 // Skipping one point at a time splits the six tips into two closed triangles, one
                 // on the even and one on the odd indices.
                 for (int i = 0; i < 6; ++i) seg(s, O(i), O(i + 2));
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, O(i), O(i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, c, O(i));
                }});
  }
  for (const auto& row : {std::pair{200.0, 260.0}, {200.0, 200.0}, {200.0, 230.0}}) {
    const auto rx = std::get<0>(row), ry = std::get<1>(row);
    // On the coarse grid only the round row, 200 by 200, is used. The test comes before any v++,
    // so skipped rows use up no numbers.
    if (gSnap && rx != ry) continue;
    std::vector<P> outer = ring(8, 240, 380, rx, ry, -90);
    auto O = [=](int i) { return outer[static_cast<std::size_t>((i % 8 + 8) % 8)]; };
    const P c{240, 380};
    lib.family("star8_" + std::to_string(v++),
               [=](Sketch& s) {
                 // 3 and 8 share no factor, so steps of 3 visit all eight points in one closed
                 // star: 0, 3, 6, 1, 4, 7, 2, 5 and back to 0.
                 for (int i = 0; i < 8; ++i) seg(s, O(i), O(i + 3));
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < 8; ++i) seg(s, O(i), O(i + 1));
                }});
    lib.family("octagon" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < 8; ++i) seg(s, O(i), O(i + 1));
               },
               {[=](Sketch& s) {
                  // Even indices form one square and the next option's odd indices the other.
                  // Switched on together they give an eight-pointed star of two overlapping
                  // squares.
                  for (int i = 0; i < 8; i += 2) seg(s, O(i), O(i + 2));
                },
                [=](Sketch& s) {
                  for (int i = 1; i < 8; i += 2) seg(s, O(i), O(i + 2));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 8; i += 2) seg(s, c, O(i));
                },
                [=](Sketch& s) {
                  for (int i = 1; i < 8; i += 2) seg(s, c, O(i));
                }});
  }
}

// Builds shapes that have spokes: wheels in both runs, and fans and spider webs only while gSnap
// is off.
void wheels(Library& lib) {
  int v = 0;
  for (int k = 4; k <= 12; ++k) {
    // Snapped to the grid, only rims with a point at both ends of each row stay even.
    if (gSnap && k % 4 != 0) continue;
    for (const auto& row : {std::pair{200.0, 200.0}, {200.0, 260.0}, {180.0, 230.0}}) {
      const auto rx = std::get<0>(row), ry = std::get<1>(row);
      if (gSnap && rx != ry) continue;  // snapped ellipses come out lopsided
      // The second phase turns the rim by half a step. For an even k this puts an edge at the top
      // instead of a point (k = 4 starts at -45 degrees); for an odd k it stands the figure on its
      // head, with a point at the bottom.
      for (double phase : {-90.0, -90.0 + 180.0 / k}) {
        std::vector<P> rim = ring(k, 240, 380, rx, ry, phase);
        std::vector<P> mid = ring(k, 240, 380, rx * 0.5, ry * 0.5, phase);
        // As with the stars, rim, inner ring and hub must move together. For k = 5 with radius 200
        // the rows run from 180 to 540, so everything moves down by 20 and the hub ends up on 400,
        // not 380. That is why the hub is read back from the list and not written as a constant.
        std::vector<P> all = rim;
        all.insert(all.end(), mid.begin(), mid.end());
        all.push_back({240, 380});
        centreY(all, 380);
        for (int i = 0; i < k; ++i) rim[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(i)];
        // The inner ring starts at offset k because the rim fills the first k slots. A change to
        // the order in which `all` is filled must be matched here.
        for (int i = 0; i < k; ++i) mid[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(k + i)];
        const P c = all.back();
        auto R = [=](int i) { return rim[static_cast<std::size_t>((i % k + k) % k)]; };
        auto M = [=](int i) { return mid[static_cast<std::size_t>((i % k + k) % k)]; };
        lib.family("wheel" + std::to_string(v++),
                   [=](Sketch& s) {
                     for (int i = 0; i < k; ++i) seg(s, R(i), R(i + 1));
                   },
                   {[=](Sketch& s) {
                      for (int i = 0; i < k; ++i) seg(s, c, R(i));
                    },
                    [=](Sketch& s) {
                      // Draws every second spoke. For an odd k the first and last of them are
                      // neighbours: k = 5 gives spokes 0, 2 and 4, and 4 lies next to 0.
                      for (int i = 0; i < k; i += 2) seg(s, c, R(i));
                    },
                    [=](Sketch& s) {
                      // The comma operator keeps the edge and the dot in one loop body, so each
                      // corner of the inner ring gets a dot along with its edge.
                      for (int i = 0; i < k; ++i) seg(s, M(i), M(i + 1)), s.dot(M(i).x, M(i).y);
                    },
                   });
      }
    }
  }
  // Fans: spokes from a hub at the foot to an arc, up to eleven lines at the hub.
  for (int k = 5; k <= 11 && !gSnap; ++k) {
    // Both hub heights keep the top of the arc on y = 120, because the arc's height is hubY - 120.
    for (int hubY : {640, 600}) {
      std::vector<P> arc;
      for (int i = 0; i < k; ++i) {
        // Dividing by k - 1 includes both ends of the half circle, unlike ring. With k = 5 and
        // hubY = 640 the angles are 180, 225, 270, 315 and 360 degrees; the first point is (40,
        // 640), the middle one (240, 120) and the last (440, 640).
        const double a = (180.0 + 180.0 * i / (k - 1)) * kPi / 180.0;
        arc.push_back({240 + r5(200 * std::cos(a)), hubY + r5((hubY - 120) * std::sin(a))});
      }
      std::vector<P> inner;
      for (int i = 0; i < k; ++i) {
        const double a = (180.0 + 180.0 * i / (k - 1)) * kPi / 180.0;
        inner.push_back({240 + r5(100 * std::cos(a)), hubY + r5((hubY - 120) * 0.5 * std::sin(a))});
      }
      const P hub{240, hubY};
      lib.family("fan" + std::to_string(v++),
                 [=](Sketch& s) {
                   // The arc is open, so the loop stops at the last pair and does not wrap. The
                   // spokes then run from the hub to each of the k arc points.
                   for (int i = 0; i + 1 < k; ++i) seg(s, arc[static_cast<std::size_t>(i)], arc[static_cast<std::size_t>(i + 1)]);
                   for (int i = 0; i < k; ++i) seg(s, hub, arc[static_cast<std::size_t>(i)]);
                 },
                 {[=](Sketch& s) {
                    for (int i = 0; i + 1 < k; ++i) {
                      seg(s, inner[static_cast<std::size_t>(i)], inner[static_cast<std::size_t>(i + 1)]);
                    }
                  },
                  [=](Sketch& s) {
                    // Chords over two arc steps. For an odd k they reach the far end of the arc;
                    // for k = 6 they join 0-2 and 2-4 and stop one point short of it.
                    for (int i = 0; i + 2 < k; i += 2) seg(s, arc[static_cast<std::size_t>(i)], arc[static_cast<std::size_t>(i + 2)]);
                  }});
    }
  }
  // Spider webs: spokes and polygonal rings.
  for (int k : {5, 6, 8}) {
    // The value of gSnap does not change inside the loop, so leaving at the first pass skips the
    // webs altogether.
    if (gSnap) break;
    std::vector<P> r1 = ring(k, 240, 380, 200, 250, -90);
    // The three rings share count and start angle, so equal indices lie along the same spoke.
    // Radii are rounded per point, so an inner corner can sit slightly beside the spoke line.
    std::vector<P> r2 = ring(k, 240, 380, 130, 165, -90);
    std::vector<P> r3 = ring(k, 240, 380, 65, 85, -90);
    const P c{240, 380};
    // This local helper hides the index function `at` from the top of the file for the rest of the
    // loop body; it takes the ring as well as the index and wraps it.
    auto at = [k](const std::vector<P>& r, int i) { return r[static_cast<std::size_t>((i % k + k) % k)]; };
    lib.family("web" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < k; ++i) seg(s, c, at(r1, i)), seg(s, at(r1, i), at(r1, i + 1));
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < k; ++i) seg(s, at(r2, i), at(r2, i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < k; ++i) seg(s, at(r3, i), at(r3, i + 1));
                }});
  }
}

// Combines each set of row lines with several column counts. The outer frame is the base, and grid
// lines, diagonals and corner crosses are extras that reuse the same cell corners.
void lattices(Library& lib) {
  int v = 0;
  // Row lines: mostly on the 40-unit grid, spaced symmetrically about the figure's middle.
  const std::vector<std::vector<int>> rowSets{
      {120, 280, 480, 640}, {120, 240, 320, 440, 520, 640}, {160, 320, 440, 600}, {160, 240, 320, 440, 520, 600},
      {120, 400, 640},      {120, 360, 640},                {160, 360, 600},      {200, 320, 440, 560},
      {120, 240, 400, 520, 640}, {140, 380, 620},           {140, 300, 460, 620}, {120, 640}};
  for (const auto& ys : rowSets) {
    for (int cols : {1, 2, 3, 4, 5}) {
      const int rows = static_cast<int>(ys.size()) - 1;
      // One column and one row would be a bare frame with no inner grid lines to add.
      if (cols == 1 && rows == 1) continue;
      const int x0 = 40;
      const int x1 = 440;
      // Multiplies before dividing, so the last column lands exactly on x1 and no rounding error
      // builds up from column to column.
      auto X = [=](int c) { return x0 + (x1 - x0) * c / cols; };
      auto Y = [=](int r) { return ys[at(r)]; };
      struct {
        int y0, y1;
      } fr{ys.front(), ys.back()};
      bool onGrid = true;
      // Accepts a column count if the column positions divide without remainder and are multiples
      // of 5. Three columns fail at once, since 40 % 3 is 1; four give x = 40, 140, 240, 340 and
      // 440.
      for (int c = 0; c <= cols; ++c) onGrid = onGrid && X(c) % 5 == 0 && (x0 + (x1 - x0) * c) % cols == 0;
      if (!onGrid) continue;
      lib.family("lattice" + std::to_string(v++),
                 [=](Sketch& s) {
                   s.path({{x0, fr.y0}, {x1, fr.y0}, {x1, fr.y1}, {x0, fr.y1}}, true);
                 },
                 {[=](Sketch& s) {
                    // Starts at 1 and stops before cols because the frame already draws the outer
                    // edges. With one column the loop draws nothing, and the rows option does the
                    // same for a single row.
                    for (int c = 1; c < cols; ++c) s.line(X(c), fr.y0, X(c), fr.y1);
                  },
                  [=](Sketch& s) {
                    for (int r = 1; r < rows; ++r) s.line(x0, Y(r), x1, Y(r));
                  },
                  [=](Sketch& s) {
                    // Diagonals running to the centre column: a diamond pattern.
                    for (int r = 0; r < rows; ++r) {
                      for (int c = 0; c < cols; ++c) {
                        // Cells alternate like a chessboard. In the top row, cell 0 runs down to
                        // the right and cell 1 down to the left, so they meet at X(1), Y(1). Left
                        // and right halves mirror each other when cols is even, because a cell and
                        // its mirror partner then have opposite parity.
                        if ((r + c) % 2 == 0) s.line(X(c), Y(r), X(c + 1), Y(r + 1));
                        else s.line(X(c + 1), Y(r), X(c), Y(r + 1));
                      }
                    }
                  },
                  [=](Sketch& s) {
                    for (int r = 0; r < rows; ++r) {
                      for (int c = 0; c < cols; ++c) {
                        // The same walk with the parity swapped, so each cell gets its other
                        // diagonal. With both options on, every cell holds a full cross.
                        if ((r + c) % 2 == 1) s.line(X(c), Y(r), X(c + 1), Y(r + 1));
                        else s.line(X(c + 1), Y(r), X(c), Y(r + 1));
                      }
                    }
                  },
                  [=](Sketch& s) {
                    // Crosses in the corner cells.
                    s.mirrorLine(X(0), Y(0), X(1), Y(1));
                    s.mirrorLine(X(1), Y(0), X(0), Y(1));
                  },
                  [=](Sketch& s) {
                    // The same crosses for the bottom row of cells, counted up from the last row
                    // line, so they follow whatever row heights the set has.
                    s.mirrorLine(X(0), Y(rows), X(1), Y(rows - 1));
                    s.mirrorLine(X(1), Y(rows), X(0), Y(rows - 1));
                  }});
    }
  }
}

// Draws triangles divided into k rows of smaller triangles, pointing up or down.
void nets(Library& lib) {
  int v = 0;
  for (int k = 2; k <= 4; ++k) {
    for (bool up : {true, false}) {
      for (const auto& row : {std::pair{120, 640}, {160, 600}, {140, 580}}) {
        const auto y0 = std::get<0>(row), y1 = std::get<1>(row);
        const int h = y1 - y0;
        // Skips sizes where a row height or half a cell width is not a whole number. k = 3 fails,
        // since 400 / 6 * 6 is 396; k = 4 passes with half-cells of 50 and, for h = 520, rows of
        // 130.
        if (h % k != 0 || (400 / (2 * k)) * 2 * k != 400) continue;
        // Row r (0 at the apex) has r + 1 points.
        auto pt = [=](int r, int i) {
          // Pointing down is the same triangle measured upwards from y1, so the draws below need
          // no separate case.
          const int y = up ? y0 + h * r / k : y1 - h * r / k;
          // Row r starts r half-cells left of the centre and its points lie one full cell apart.
          // For k = 4, row 1 has its points at x = 190 and x = 290.
          const int x = 240 - 200 * r / k + 400 * i / k;
          return P{x, y};
        };
        lib.family("net" + std::to_string(v++),
                   [=](Sketch& s) {
                     seg(s, pt(0, 0), pt(k, 0));
                     seg(s, pt(0, 0), pt(k, k));
                     seg(s, pt(k, 0), pt(k, k));
                   },
                   {[=](Sketch& s) {
                      for (int r = 1; r < k; ++r) seg(s, pt(r, 0), pt(r, r));
                    },
                    [=](Sketch& s) {
                      // From each side point a line runs parallel to the opposite side down to the
                      // base: pt(r, 0) follows the right side and pt(r, r) the left one. With the
                      // horizontal option they cut the triangle into small ones.
                      for (int r = 1; r < k; ++r) seg(s, pt(r, 0), pt(k, k - r)), seg(s, pt(r, r), pt(k, r));
                    },
                    [=](Sketch& s) {
                      // Puts dots on the points along the two slanted sides and then on the inner
                      // points of the base, which are the places where the grid lines reach the
                      // outline. The apex gets none.
                      for (int r = 1; r <= k; ++r) s.dot(pt(r, 0).x, pt(r, 0).y), s.dot(pt(r, r).x, pt(r, r).y);
                      for (int i = 1; i < k; ++i) s.dot(pt(k, i).x, pt(k, i).y);
                    }});
      }
    }
  }
}

// Draws a zigzag of tips and valleys closed by a flat foot at 640, with a decorated band along the
// bottom.
void crowns(Library& lib) {
  int v = 0;
  for (int tips : {3, 5}) {
    for (const auto& row : {std::tuple{160, 360, 480}, {120, 320, 480}, {200, 360, 520}}) {
      const auto tipY = std::get<0>(row), valY = std::get<1>(row), bandY = std::get<2>(row);
      const int bot = 640;
      std::vector<P> top;
      for (int i = 0; i < 2 * tips - 1; ++i) {
        // A crown with n tips has n - 1 valleys between them, so 2n - 1 points: even indices are
        // tips, odd ones valleys. Five tips are 50 units apart from their valleys and three tips
        // 100.
        top.push_back({40 + 400 * i / (2 * tips - 2), i % 2 == 0 ? tipY : valY});
      }
      if (tips == 3) {
        // Three tips would put the valleys at x = 140 and 340; moving them to 160 and 320 places
        // them on multiples of 40, still equally far from 240.
        top[1].x = 160, top[3].x = 320;
        // Raises the middle tip by 40 unless that would take it above 120. With tipY = 160 it goes
        // to 120; with tipY = 120 it stays level with the others.
        top[2].y = tipY - 40 < 120 ? tipY : tipY - 40;
      }
      lib.family("crown" + std::to_string(v++),
                 [=](Sketch& s) {
                   std::vector<P> outline = top;
                   outline.push_back({440, bot});
                   outline.push_back({40, bot});
                   s.path(outline, true);
                   // These dots belong to the base, so both ends of the band are marked on the
                   // side edges even when the band line itself is switched off.
                   s.dot(40, bandY);
                   s.dot(440, bandY);
                 },
                 {[=](Sketch& s) { s.line(40, bandY, 440, bandY); },
                  [=](Sketch& s) {
                    // Odd indices are the valleys, so each vertical drops from a valley to the top
                    // of the band.
                    for (std::size_t i = 1; i < top.size(); i += 2) s.line(top[i].x, top[i].y, top[i].x, bandY);
                  },
                  [=](Sketch& s) { s.path({{240, bandY}, {320, (bandY + bot) / 2}, {240, bot}, {160, (bandY + bot) / 2}}, true); },
                  [=](Sketch& s) { s.mirrorLine(40, bandY, 240, bot); },
                  [=](Sketch& s) { s.mirrorLine(40, bot, 240, bandY); }});
    }
  }
}

void arrows(Library& lib) {
  int v = 0;
  for (int notch : {160, 120}) {
    for (int headY : {320, 360, 280}) {
      for (bool up : {true, false}) {
        // Turns the arrow over by reflecting rows about 380: 120 becomes 640 and back. Since 760
        // is a multiple of 40, grid rows stay grid rows. Wrap each y in Y exactly once, after any
        // rounding, or the two directions will differ.
        auto Y = [=](int y) { return up ? y : 760 - y; };
        const int n1 = 480 - notch;
        lib.family("arrow" + std::to_string(v++),
                   [=](Sketch& s) {
                     s.path({{240, Y(120)}, {440, Y(headY)}, {n1, Y(headY)}, {n1, Y(640)}, {notch, Y(640)}, {notch, Y(headY)}, {40, Y(headY)}},
                            true);
                   },
                   {[=](Sketch& s) { s.line(notch, Y(headY), n1, Y(headY)); },
                    [=](Sketch& s) { s.mirrorLine(notch, Y(headY), n1, Y(640)); },
                    [=](Sketch& s) { s.line(notch, Y((headY + 640) / 2 / 40 * 40), n1, Y((headY + 640) / 2 / 40 * 40)); },
                    [=](Sketch& s) { s.line(240, Y(120), 240, Y(headY)); },
                    [=](Sketch& s) { s.mirrorLine(notch, Y(headY), 240, Y(120) ); }});
      }
    }
  }
}

void diamonds(Library& lib) {
  int v = 0;
  for (const auto& row : {std::tuple{120, 640, 200, 360}, {120, 640, 200, 400}, {160, 600, 160, 360}, {120, 640, 160, 400},
                                     {160, 600, 200, 400}, {140, 620, 200, 380}}) {
    const auto top = std::get<0>(row), bot = std::get<1>(row), half = std::get<2>(row), mid = std::get<3>(row);
    // The quarter rows are rounded away from the middle: q1 up the page and q3 down it. For top
    // 120, mid 360 and bottom 640, q1 is exactly 240, while the lower middle of 500 plus 39 rounds
    // to 520.
    const int q1 = (top + mid) / 2 / 40 * 40;
    const int q3 = ((mid + bot) / 2 + 39) / 40 * 40;
    const int l = 240 - half;
    const int r = 240 + half;
    const int hl = 240 - half / 2;
    const int hr = 240 + half / 2;
    lib.family("diamond" + std::to_string(v++),
               [=](Sketch& s) { s.path({{240, top}, {r, mid}, {240, bot}, {l, mid}}, true); },
               {[=](Sketch& s) { s.line(l, mid, r, mid), s.dot(240, mid); },
                [=](Sketch& s) { s.line(240, top, 240, bot), s.dot(240, mid); },
                [=](Sketch& s) { s.path({{hl, q1}, {hr, q1}, {hr, q3}, {hl, q3}}, true); },
                [=](Sketch& s) { s.path({{240, q1}, {hr, mid}, {240, q3}, {hl, mid}}, true); },
                [=](Sketch& s) { s.mirrorLine(hl, q1, 240, mid), s.mirrorLine(hl, q3, 240, mid); }});
  }
  // Kites.
  for (const auto& row : {std::pair{320, 160}, {280, 200}, {320, 200}}) {
    // The cross line of a kite sits above the middle of its fixed height from 120 to 640. As with
    // the diamonds, both inner lines dot the crossing themselves.
    const auto crossY = std::get<0>(row), half = std::get<1>(row);
    lib.family("kite" + std::to_string(v++),
               [=](Sketch& s) { s.path({{240, 120}, {240 + half, crossY}, {240, 640}, {240 - half, crossY}}, true); },
               {[=](Sketch& s) { s.line(240 - half, crossY, 240 + half, crossY), s.dot(240, crossY); },
                [=](Sketch& s) { s.line(240, 120, 240, 640), s.dot(240, crossY); },
                [=](Sketch& s) { s.mirrorLine(240 - half, crossY, 240, 480); },
                [=](Sketch& s) { s.mirrorPath({{240, 120}, {240 - half / 2, crossY}, {240, 480}}); }});
  }
  // Hourglasses.
  for (const auto& row : {std::tuple{80, 120, 600}, {40, 160, 640}, {80, 160, 640}, {40, 120, 600}}) {
    const auto x0 = std::get<0>(row), y0 = std::get<1>(row), y1 = std::get<2>(row);
    const int x1 = 480 - x0;
    lib.family("hourglass" + std::to_string(v++),
               [=](Sketch& s) {
                 // The two triangles share the tip at the middle height, for example y = 360 for
                 // rows 120 and 600. The expression is repeated in the options and must stay the
                 // same there, or the lines would miss the waist.
                 s.path({{x0, y0}, {x1, y0}, {240, ((y0 + y1) / 2)}}, true);
                 s.path({{x0, y1}, {x1, y1}, {240, ((y0 + y1) / 2)}}, true);
               },
               {[=](Sketch& s) { s.mirrorLine(x0, y0, x0, y1); },
                [=](Sketch& s) { s.line(x0, ((y0 + y1) / 2), x1, ((y0 + y1) / 2)), s.dot(x0, ((y0 + y1) / 2)), s.dot(x1, ((y0 + y1) / 2)); },
                [=](Sketch& s) { s.line(240, y0, 240, y1), s.dot(240, y0), s.dot(240, y1); },
                [=](Sketch& s) { s.mirrorLine(x0, y0, 160, 500); }});
  }
}

void buildings(Library& lib) {
  int v = 0;
  // Castles: battlements over a wall, a gate, towers.
  for (int merlons : {2, 3}) {
    for (const auto& row : {std::tuple{160, 240, 640}, {120, 200, 640}, {200, 280, 600}}) {
      const auto topY = std::get<0>(row), crenY = std::get<1>(row), wallB = std::get<2>(row);
      std::vector<P> top;
      const int segs = 2 * merlons + 1;
      for (int i = 0; i <= segs; ++i) {
        const int x = 40 + 400 * i / segs;
        if (400 * i % segs != 0) continue;
        const bool up = i % 2 == 0;
        if (i > 0) top.push_back({x, up ? crenY : topY});
        top.push_back({x, up ? topY : crenY});
      }
      bool ok = static_cast<int>(top.size()) == 2 * (segs + 1);
      if (!ok) continue;
      lib.family("castle" + std::to_string(v++),
                 [=](Sketch& s) {
                   std::vector<P> outline = top;
                   outline.push_back({440, wallB});
                   outline.push_back({40, wallB});
                   s.path(outline, true);
                 },
                 {[=](Sketch& s) { s.line(40, crenY, 440, crenY); },
                  [=](Sketch& s) { s.path({{200, wallB}, {200, wallB - 120}, {240, wallB - 160}, {280, wallB - 120}, {280, wallB}}); },
                  [=](Sketch& s) { s.mirrorLine(40, crenY, 200, wallB - 120); },
                  [=](Sketch& s) { s.line(40, (crenY + wallB) / 2 / 40 * 40, 440, (crenY + wallB) / 2 / 40 * 40); },
                  [=](Sketch& s) { s.mirrorPath({{80, 360}, {160, 360}, {160, 440}, {80, 440}}, true); }});
    }
  }
  // Towers: a tall frame braced by crosses, widening at the foot.
  for (int levels : {2, 3, 4}) {
    for (int topHalf : {80, 120}) {
      // The slanted part is 440 units high, from 200 to 640. Three levels would need 146 per
      // level, which is no multiple of 5, so that size is skipped; two give 220 and four give 110.
      const int h = 440 / levels;
      if (h % 5 != 0) continue;
      lib.family("tower" + std::to_string(v++),
                 [=](Sketch& s) {
                   s.mirrorLine(240 - topHalf, 200, 40, 640);
                   s.line(240 - topHalf, 200, 240 + topHalf, 200);
                   s.line(40, 640, 440, 640);
                   s.mirrorPath({{240 - topHalf, 200}, {240, 120}});
                 },
                 {[=](Sketch& s) {
                    for (int i = 1; i < levels; ++i) {
                      const int y = 200 + h * i;
                      // Finds the half-width of the tower at height y on the straight line from
                      // topHalf at 200 to 200 at the foot, so the bar ends exactly on the legs.
                      // With topHalf = 80, y = 420 gives 80 + 120 * 220 / 440 = 140.
                      const int half = topHalf + (200 - topHalf) * (y - 200) / 440;
                      s.line(240 - half, y, 240 + half, y);
                    }
                  },
                  [=](Sketch& s) {
                    for (int i = 0; i < levels; ++i) {
                      const int ya = 200 + h * i;
                      const int yb = ya + h;
                      const int ha = topHalf + (200 - topHalf) * (ya - 200) / 440;
                      const int hb = topHalf + (200 - topHalf) * (yb - 200) / 440;
                      // Runs from the left leg at the top of a level to the right leg at its
                      // bottom. The half-widths use the same formula as the bars, so braces and
                      // bars meet on the legs.
                      s.mirrorLine(240 - ha, ya, 240 + hb, yb);
                    }
                  },
                  [=](Sketch& s) { s.line(240, 120, 240, 640); }});
    }
  }
  // Step pyramids.
  for (int steps : {2, 3, 4}) {
    const int h = 480 / steps;
    const int w = 200 / steps;
    // Three steps fail here because 200 / 3 is 66. Two steps give slabs 240 high that step in by
    // 100; four give 120 and 50.
    if (w % 5 != 0 || h % 5 != 0) continue;
    lib.family("pyramid" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < steps; ++i) {
                   const int y0 = 640 - h * (i + 1);
                   const int y1 = 640 - h * i;
                   const int half = 200 - w * i;
                   // Each slab is drawn without its lower edge, since that edge lies on the top of
                   // the slab below. Only the lowest one needs a floor, which is the line after
                   // the loop.
                   s.path({{240 - half, y1}, {240 - half, y0}, {240 + half, y0}, {240 + half, y1}});
                 }
                 s.line(40, 640, 440, 640);
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < steps; ++i) {
                    const int y0 = 640 - h * (i + 1);
                    const int half = 200 - w * i;
                    s.mirrorLine(240 - half, 640 - h * i, 240, y0);
                  }
                },
                [=](Sketch& s) { s.line(240, 640 - 480, 240, 640); },
                [=](Sketch& s) {
                  // Slants from the outer top corner of each slab to its bottom, ending one step
                  // width further in, right where the slab above has its side. With two steps the
                  // lowest goes from (40, 400) to (140, 640).
                  for (int i = 0; i < steps; ++i) s.mirrorLine(240 - (200 - w * i), 640 - h * (i + 1), 240 - (200 - w * i) + w, 640 - h * i);
                }});
  }
  // Tents.
  for (int apex : {120, 160}) {
    lib.family("tent" + std::to_string(v++),
               [=](Sketch& s) {
                 s.path({{40, 640}, {240, apex}, {440, 640}}, true);
               },
               {[=](Sketch& s) { s.mirrorPath({{240, apex}, {160, 640}}); },
                [=](Sketch& s) { s.path({{160, 640}, {240, 440}, {320, 640}}); },
                [=](Sketch& s) { s.line(240, apex, 240, 440); },
                [=](Sketch& s) { s.mirrorLine(240, apex, 120, 560); },
                [=](Sketch& s) { s.mirrorLine(40, 640, 200, 400); }});
  }
}

// Builds everyday shapes, most of them from a half outline given to mirrorPath, whose coordinates
// then describe the left side from x = 240 outwards. Single shapes with fixed sizes have no number
// in their name and leave v alone.
void objects(Library& lib) {
  int v = 0;
  // Boats: hull, mast and sails.
  for (const auto& row : {std::pair{480, 600}, {520, 640}}) {
    const auto deckY = std::get<0>(row), keelY = std::get<1>(row);
    lib.family("boat" + std::to_string(v++),
               [=](Sketch& s) {
                 s.path({{40, deckY}, {440, deckY}, {360, keelY}, {120, keelY}}, true);
                 s.line(240, 120, 240, deckY);
                 // The foot of the sail sits 40 above the deck, and so do the feet of the extras,
                 // so they share one baseline for both hull heights.
                 s.path({{240, 160}, {80, deckY - 40}, {240, deckY - 40}});
               },
               {[=](Sketch& s) { s.path({{240, 200}, {400, deckY - 40}, {240, deckY - 40}}); },
                [=](Sketch& s) { s.path({{240, 120}, {320, 160}, {240, 200}}); },
                [=](Sketch& s) { s.mirrorLine(120, keelY, 240, deckY); },
                [=](Sketch& s) { s.line(160, deckY - 40, 240, 280); }});
  }
  // Cups and trophies.
  for (const auto& row : {std::pair{160, 400}, {120, 440}, {200, 400}}) {
    const auto rimY = std::get<0>(row), bowlY = std::get<1>(row);
    lib.family("cup" + std::to_string(v++),
               [=](Sketch& s) {
                 s.path({{80, rimY}, {400, rimY}, {280, bowlY}, {200, bowlY}}, true);
                 s.mirrorPath({{200, bowlY}, {200, 560}, {120, 640}});
                 s.line(120, 640, 360, 640);
               },
               {[=](Sketch& s) { s.mirrorPath({{80, rimY}, {40, rimY + 80}, {140, rimY + 120}}); },
                [=](Sketch& s) { s.line(200, 560, 280, 560); },
                [=](Sketch& s) { s.mirrorLine(80, rimY, 280, bowlY); },
                [=](Sketch& s) { s.line(240, rimY, 240, bowlY); }});
  }
  // Rockets: nose, body, fins.
  for (const auto& row : {std::tuple{120, 280, 520}, {120, 240, 560}, {160, 280, 520}}) {
    const auto noseY = std::get<0>(row), bodyY = std::get<1>(row), finY = std::get<2>(row);
    lib.family("rocket" + std::to_string(v++),
               [=](Sketch& s) {
                 // The half outline starts and ends on the centre column, so the two halves close
                 // without a separate line.
                 s.mirrorPath({{240, noseY}, {160, bodyY}, {160, 640}, {240, 640}});
                 s.mirrorPath({{160, finY}, {40, 640}, {160, 640}});
               },
               {[=](Sketch& s) { s.line(160, bodyY, 320, bodyY); },
                [=](Sketch& s) { s.line(160, finY, 320, finY); },
                [=](Sketch& s) { s.mirrorLine(160, bodyY, 320, finY); },
                [=](Sketch& s) { s.line(240, noseY, 240, 640); },
                [=](Sketch& s) { s.path({{240, bodyY + 40}, {280, bodyY + 80}, {240, bodyY + 120}, {200, bodyY + 80}}, true); }});
  }
  // Gems: a table, a crown and a pavilion.
  for (const auto& row : {std::tuple{200, 320, 100}, {160, 280, 120}, {200, 360, 80}}) {
    const auto tableY = std::get<0>(row), girdleY = std::get<1>(row), tableHalf = std::get<2>(row);
    lib.family("gem" + std::to_string(v++),
               [=](Sketch& s) {
                 s.path({{240 - tableHalf, tableY}, {240 + tableHalf, tableY}, {440, girdleY}, {240, 640}, {40, girdleY}}, true);
               },
               {[=](Sketch& s) { s.line(40, girdleY, 440, girdleY); },
                [=](Sketch& s) { s.mirrorLine(240 - tableHalf, tableY, 240, girdleY), s.dot(240, girdleY); },
                [=](Sketch& s) { s.mirrorLine(240 - tableHalf, tableY, 240 - tableHalf, girdleY); },
                [=](Sketch& s) { s.mirrorLine(240 - tableHalf, girdleY, 240, 640); },
                [=](Sketch& s) { s.line(240, girdleY, 240, 640), s.dot(240, girdleY); }});
  }
  // Hearts.
  for (int dip : {240, 200}) {
    lib.family("heart" + std::to_string(v++),
               [=](Sketch& s) { s.mirrorPath({{240, dip}, {160, 160}, {80, 160}, {40, 240}, {40, 360}, {240, 640}}); },
               {[=](Sketch& s) { s.line(240, dip, 240, 640); },
                [=](Sketch& s) { s.line(40, 360, 440, 360), s.dot(240, 360); },
                [=](Sketch& s) { s.mirrorLine(80, 160, 240, 360); },
                [=](Sketch& s) { s.mirrorLine(40, 240, 240, dip); }});
  }
  // Butterflies: two wings a side on a body.
  for (const auto& row : {std::pair{120, 640}, {160, 600}}) {
    const auto upper = std::get<0>(row), lower = std::get<1>(row);
    lib.family("butterfly" + std::to_string(v++),
               [=](Sketch& s) {
                 s.line(240, 280, 240, 480);
                 // Upper and lower wings share the points (80, 400) and (240, 480), so their
                 // common edge falls on the same line.
                 s.mirrorPath({{240, 280}, {40, upper}, {80, 400}, {240, 480}});
                 s.mirrorPath({{80, 400}, {120, lower}, {240, 480}});
               },
               {[=](Sketch& s) { s.mirrorLine(40, upper, 240, 480); },
                [=](Sketch& s) { s.mirrorLine(240, 280, 80, 400); },
                [=](Sketch& s) { s.mirrorPath({{240, 280}, {200, 200}}); },
                [=](Sketch& s) { s.mirrorLine(120, lower, 240, 280); }});
  }
  // Cubes seen corner-on: a hexagon and its three visible edges.
  for (const auto& row : {std::pair{260, 200}, {240, 200}, {220, 180}}) {
    // The row lists the vertical radius first, while ring takes the horizontal one first, which is
    // why the two are passed in swapped order below.
    const auto ry = std::get<0>(row), half = std::get<1>(row);
    std::vector<P> hex = ring(6, 240, 380, half, ry, -90);
    const P c{240, 380};
    auto H = [=](int i) { return hex[static_cast<std::size_t>((i % 6 + 6) % 6)]; };
    lib.family("cube" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < 6; ++i) seg(s, H(i), H(i + 1));
                 // H(0) is the top corner. The base joins the hub to the odd corners, upper right,
                 // bottom and upper left, which gives the three visible edges; the first option
                 // adds the even corners, the hidden edges.
                 seg(s, c, H(1)), seg(s, c, H(3)), seg(s, c, H(5));
               },
               {[=](Sketch& s) { seg(s, c, H(0)), seg(s, c, H(2)), seg(s, c, H(4)); },
                [=](Sketch& s) { seg(s, H(0), H(2)), seg(s, H(0), H(4)); },
                [=](Sketch& s) { seg(s, H(2), H(4)); },
                [=](Sketch& s) { seg(s, H(1), H(5)); }});
  }
  // Shields.
  for (int shoulder : {440, 400}) {
    lib.family("shield" + std::to_string(v++),
               [=](Sketch& s) { s.mirrorPath({{240, 160}, {40, 120}, {40, shoulder}, {240, 640}}); },
               {[=](Sketch& s) { s.line(240, 160, 240, 640); },
                [=](Sketch& s) { s.line(40, 280, 440, 280), s.dot(240, 280); },
                [=](Sketch& s) { s.mirrorLine(40, 120, 240, 280); },
                [=](Sketch& s) { s.mirrorLine(40, shoulder, 240, 280); }});
  }
  // Bells.
  lib.family("bell", [](Sketch& s) { s.mirrorPath({{240, 120}, {160, 160}, {120, 280}, {120, 480}, {40, 560}, {240, 560}}); },
             {[](Sketch& s) { s.path({{200, 560}, {240, 640}, {280, 560}}); },
              [](Sketch& s) { s.line(120, 480, 360, 480); },
              [](Sketch& s) { s.line(160, 160, 320, 160); },
              [](Sketch& s) { s.mirrorLine(120, 280, 240, 480); },
              [](Sketch& s) { s.line(120, 280, 360, 280); }});
  // Crosses.
  for (int arm : {160, 200}) {
    lib.family("cross" + std::to_string(v++),
               [=](Sketch& s) {
                 // The crossbar is 120 high and starts 80 below arm: for arm = 160 it covers 240
                 // to 360. The extras repeat arm + 80 and arm + 200 so that they hit its corners.
                 s.mirrorPath({{240, 120}, {160, 120}, {160, arm + 80}, {40, arm + 80}, {40, arm + 200}, {160, arm + 200}, {160, 640}, {240, 640}});
               },
               {[=](Sketch& s) { s.line(160, arm + 80, 320, arm + 80); },
                [=](Sketch& s) { s.line(160, arm + 200, 320, arm + 200); },
                [=](Sketch& s) { s.mirrorLine(160, arm + 80, 320, arm + 200); },
                [=](Sketch& s) { s.mirrorLine(40, arm + 80, 160, arm + 200); },
                [=](Sketch& s) { s.mirrorLine(160, 120, 320, arm + 80); }});
  }
  // Trees: stacked tiers and a trunk.
  for (int tiers : {2, 3}) {
    lib.family("tree" + std::to_string(v++),
               [=](Sketch& s) {
                 // Each tier count has its own hand-set outline. The options make the same test,
                 // because their lines end in the notches of that outline, such as (160, 360) for
                 // two tiers.
                 if (tiers == 2) {
                   s.mirrorPath({{240, 120}, {80, 360}, {160, 360}, {40, 560}, {200, 560}, {200, 640}, {240, 640}});
                 } else {
                   s.mirrorPath({{240, 120}, {120, 280}, {180, 280}, {80, 440}, {160, 440}, {40, 600}, {200, 600}, {200, 640}, {240, 640}});
                 }
               },
               {[=](Sketch& s) {
                  if (tiers == 2) s.line(160, 360, 320, 360);
                  else s.line(180, 280, 300, 280), s.line(160, 440, 320, 440);
                },
                [=](Sketch& s) { s.line(240, 120, 240, 640); },
                [=](Sketch& s) {
                  if (tiers == 2) s.mirrorLine(160, 360, 240, 560);
                  else s.mirrorLine(180, 280, 240, 440), s.mirrorLine(160, 440, 240, 600);
                },
                [=](Sketch& s) { s.line(200, tiers == 2 ? 560 : 600, 280, tiers == 2 ? 560 : 600); }});
  }
  // Windmills: a tower with crossed sails.
  lib.family("windmill", [](Sketch& s) {
               s.mirrorPath({{240, 320}, {160, 360}, {120, 640}, {240, 640}});
               s.mirrorPath({{240, 320}, {80, 160}});
               s.mirrorPath({{240, 320}, {120, 440}});
             },
             {[](Sketch& s) { s.mirrorPath({{80, 160}, {40, 200}, {200, 360}}); },
              [](Sketch& s) { s.line(160, 360, 320, 360); },
              [](Sketch& s) { s.path({{200, 640}, {200, 560}, {280, 560}, {280, 640}}); },
              [](Sketch& s) { s.mirrorLine(160, 360, 360, 640); }});
  // Lanterns: an elongated hexagon with ribs.
  for (int w : {160, 200}) {
    lib.family("lantern" + std::to_string(v++),
               [=](Sketch& s) {
                 s.mirrorPath({{240, 120}, {240 - w / 2, 200}, {240 - w, 320}, {240 - w, 440}, {240 - w / 2, 560}, {240, 640}});
               },
               {[=](Sketch& s) { s.line(240 - w / 2, 200, 240 + w / 2, 200), s.line(240 - w / 2, 560, 240 + w / 2, 560); },
                [=](Sketch& s) { s.line(240 - w, 320, 240 + w, 320), s.line(240 - w, 440, 240 + w, 440); },
                [=](Sketch& s) { s.mirrorLine(240 - w / 2, 200, 240 - w / 2, 560); },
                [=](Sketch& s) { s.line(240, 120, 240, 640); },
                [=](Sketch& s) { s.mirrorLine(240 - w, 320, 240 + w, 440); }});
  }
  // Bridges: a truss of triangles.
  for (int bays : {3, 4, 5}) {
    const int w = 400 / bays;
    // Needs bays that fill 400 exactly: three would give 133 and fall short by 1. Four give a
    // width of 100 and five give 80.
    if (w * bays != 400 || w % 5 != 0) continue;
    for (const auto& row : {std::pair{280, 480}, {240, 520}}) {
      const auto topY = std::get<0>(row), botY = std::get<1>(row);
      lib.family("bridge" + std::to_string(v++),
                 [=](Sketch& s) {
                   s.line(40, botY, 440, botY);
                   // The upper beam starts and ends half a bay inside the lower one, at the first
                   // and last triangle tips. For four bays that is from x = 90 to x = 390.
                   s.line(40 + w / 2, topY, 440 - w / 2, topY);
                   for (int i = 0; i < bays; ++i) {
                     s.line(40 + w * i, botY, 40 + w * i + w / 2, topY);
                     s.line(40 + w * i + w / 2, topY, 40 + w * (i + 1), botY);
                   }
                 },
                 {[=](Sketch& s) { s.mirrorPath({{40, botY}, {40, 640}}); },
                  [=](Sketch& s) {
                    for (int i = 0; i < bays; ++i) s.line(40 + w * i + w / 2, topY, 40 + w * i + w / 2, 160);
                  },
                  [=](Sketch& s) { s.mirrorPath({{40 + w / 2, topY}, {240, 160}}); }});
    }
  }
  // Ladders.
  for (int rungs : {3, 4, 5}) {
    const int h = 520 / (rungs + 1);
    // Rungs divide the height of 520 into rungs + 1 gaps. Three rungs give 130; four give 104,
    // which is no multiple of 5 and is skipped.
    if (h % 5 != 0) continue;
    lib.family("ladder" + std::to_string(v++),
               [=](Sketch& s) {
                 s.mirrorLine(100, 120, 100, 640);
                 for (int i = 1; i <= rungs; ++i) s.line(100, 120 + h * i, 380, 120 + h * i);
               },
               {[=](Sketch& s) { s.line(100, 120, 380, 120), s.line(100, 640, 380, 640); },
                [=](Sketch& s) {
                  // Braces every second gap between rungs, from the left rail down to the right.
                  // The next option slants the other way through the same gaps, so both together
                  // form crosses.
                  for (int i = 1; i < rungs; i += 2) s.line(100, 120 + h * i, 380, 120 + h * (i + 1));
                },
                [=](Sketch& s) {
                  for (int i = 1; i < rungs; i += 2) s.line(380, 120 + h * i, 100, 120 + h * (i + 1));
                }});
  }
  // Nested squares: a square, the square through its side midpoints, and so on.
  for (const auto& row : {std::pair{200, 380}, {180, 380}}) {
    const auto half = std::get<0>(row), cy = std::get<1>(row);
    const int t = cy - half;
    const int b = cy + half;
    lib.family("squares" + std::to_string(v++),
               [=](Sketch& s) { s.path({{240 - half, t}, {240 + half, t}, {240 + half, b}, {240 - half, b}}, true); },
               {[=](Sketch& s) { s.path({{240, t}, {240 + half, cy}, {240, b}, {240 - half, cy}}, true); },
                [=](Sketch& s) {
                  // With half = 200 the tilted square has a side from (240, 180) to (440, 380),
                  // whose middle is (340, 280). That is the corner given here, so the small
                  // square's corners touch the tilted one's sides.
                  s.path({{240 - half / 2, cy - half / 2}, {240 + half / 2, cy - half / 2}, {240 + half / 2, cy + half / 2}, {240 - half / 2, cy + half / 2}}, true);
                },
                [=](Sketch& s) { s.mirrorLine(240 - half, t, 240 - half / 2, cy - half / 2), s.mirrorLine(240 - half, b, 240 - half / 2, cy + half / 2); },
                [=](Sketch& s) { s.line(240, t, 240, b), s.dot(240, cy); }});
  }
  // Flowers: petals round a hub.
  for (int k : {4, 5, 6}) {
    std::vector<P> tips = ring(k, 240, 380, 200, 250, -90);
    // The inner ring is turned by half a step, so S(i) lies between T(i) and T(i + 1) and the base
    // can alternate between long and short points around the hub.
    std::vector<P> sides = ring(k, 240, 380, 120, 150, -90 + 180.0 / k);
    const P c{240, 380};
    auto T = [=](int i) { return tips[static_cast<std::size_t>((i % k + k) % k)]; };
    auto S = [=](int i) { return sides[static_cast<std::size_t>((i % k + k) % k)]; };
    lib.family("flower" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < k; ++i) seg(s, T(i), S(i)), seg(s, S(i), T(i + 1));
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < k; ++i) seg(s, c, S(i));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < k; ++i) seg(s, c, T(i));
                },
                [=](Sketch& s) {
                  for (int i = 0; i < k; ++i) seg(s, S(i), S(i + 1));
                }});
  }
}

// Builds six-armed flakes. Each arm is a small kite between the inner ring and the tip, and the
// inner ring ties the arms together.
void snowflakes(Library& lib) {
  int v = 0;
  for (const auto& row : {std::tuple{120.0, 215.0, 185.0, 20.0, 1.15}, {110.0, 200.0, 175.0, 22.0, 1.2},
                                                 {130.0, 220.0, 195.0, 18.0, 1.1}}) {
    const auto rMid = std::get<0>(row), rTip = std::get<1>(row), rBranch = std::get<2>(row), spread = std::get<3>(row), sy = std::get<4>(row);
    std::vector<P> mid, tip, b1, b2;
    auto polar = [sy = sy](double r, double deg) {
      const double a = deg * kPi / 180.0;
      // sy stretches only the vertical offset, and rounding comes after the stretch. With r = 120
      // and sy = 1.15 the top point is 138 above the centre, rounded to 140, so y = 240.
      return P{240 + r5(r * std::cos(a)), 380 + r5(sy * r * std::sin(a))};
    };
    for (int i = 0; i < 6; ++i) {
      const double c = -90 + 60.0 * i;
      mid.push_back(polar(rMid, c));
      tip.push_back(polar(rTip, c));
      // The two side points of an arm lie at the same radius, `spread` degrees before and after
      // the arm's own direction. All four lists are filled in step, so index i means the same arm
      // in each.
      b1.push_back(polar(rBranch, c - spread));
      b2.push_back(polar(rBranch, c + spread));
    }
    auto I = [](int i) { return static_cast<std::size_t>((i % 6 + 6) % 6); };
    lib.family("snowflake" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < 6; ++i) {
                   // Four strokes form the kite from mid through the side points to the tip; the
                   // fifth links this arm's inner point to the next arm's. The line along the arm
                   // itself is left to an option.
                   seg(s, mid[I(i)], b1[I(i)]), seg(s, mid[I(i)], b2[I(i)]), seg(s, mid[I(i)], mid[I(i + 1)]);
                   seg(s, tip[I(i)], b1[I(i)]), seg(s, tip[I(i)], b2[I(i)]);
                 }
               },
               {[=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, mid[I(i)], tip[I(i)]);
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, mid[I(i)], mid[I(i + 2)]);
                },
                [=](Sketch& s) {
                  // Joins side points that face each other across the gap between arms. With a
                  // spread of 20, b2[0] at -70 degrees meets b1[1] at -50 degrees.
                  for (int i = 0; i < 6; ++i) seg(s, b2[I(i)], b1[I(i + 1)]);
                },
                [=](Sketch& s) {
                  for (int i = 0; i < 6; ++i) seg(s, P{240, 380}, mid[I(i)]);
                }});
  }
}

// Brick walls: courses of bricks with staggered joints, on the 40-unit grid.
void bricks(Library& lib) {
  int v = 0;
  // Each list gives the vertical joints of one course, including the outer walls at 40 and 440, so
  // the sides need no separate lines. The last list is a single brick over the full width and is
  // used only for odd courses.
  const std::vector<std::vector<int>> joints{{40, 240, 440}, {40, 160, 320, 440}, {40, 120, 240, 360, 440}, {40, 440}};
  for (int courses : {3, 4, 5}) {
    // Course height and start go together: three courses run from 160 to 640, four from 120 to
    // 600, and five of 96 also from 120 to 600. Change one value and the foot of the wall moves.
    const int h = courses == 3 ? 160 : (courses == 4 ? 120 : 96);
    const int base = courses == 3 ? 160 : 120;
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 4; ++b) {
        // The same list in both kinds of course would put the joints in line, with no stagger.
        // Skipping it leaves nine combinations per course count.
        if (a == b) continue;
        lib.family("bricks" + std::to_string(v++),
                   [=](Sketch& s) {
                     for (int r = 0; r < courses; ++r) {
                       // Courses count from the top: even ones take list a, odd ones list b.
                       const auto& js = joints[at((r % 2 == 0) ? a : b)];
                       const int y0 = base + h * r;
                       for (int x : js) s.line(x, y0, x, y0 + h);
                       s.line(40, y0, 440, y0);
                     }
                     // Each course draws its own top line, so only the foot of the wall remains to
                     // be closed.
                     s.line(40, base + h * courses, 440, base + h * courses);
                   },
                   {[=](Sketch& s) { s.mirrorLine(40, base, 240, base + h); },
                    [=](Sketch& s) {
                      const int y0 = base + h * (courses - 1);
                      s.mirrorLine(40, y0, 240, y0 + h);
                    }});
      }
    }
  }
}

// Figures without a mirror axis, for variety: they sit a little off the centre column.
void asymmetric(Library& lib) {
  int v = 0;
  // Staircases and hulls are 360 wide, so their middle lies at x = 220 or 260, 20 units to either
  // side of the centre column.
  for (int shift : {0, 40}) {
    // Staircases climbing to the right.
    for (int steps : {3, 4}) {
      const int w = 360 / steps;
      const int h = 480 / steps;
      if (w % 5 || h % 5) continue;
      auto X = [=](int i) { return 40 + shift + w * i; };
      // Step heights count upwards from a floor at 620, so Y(steps) is 140 for both step counts.
      auto Y = [=](int i) { return 620 - h * i; };
      lib.family("stairs" + std::to_string(v++),
                 [=](Sketch& s) {
                   std::vector<P> pts{{X(0), Y(0)}};
                   // Each step goes up first and then right. For three steps the outline has eight
                   // points: the start, two per step and the lower right corner; closing the path
                   // draws the floor.
                   for (int i = 0; i < steps; ++i) pts.push_back({X(i), Y(i + 1)}), pts.push_back({X(i + 1), Y(i + 1)});
                   pts.push_back({X(steps), Y(0)});
                   s.path(pts, true);
                 },
                 {[=](Sketch& s) {
                    // The inner corners (X(i), Y(i)) are the places where one step ends and the
                    // next begins. The verticals here and the horizontals of the next option start
                    // from them, so together they cut the staircase into blocks.
                    for (int i = 1; i < steps; ++i) s.line(X(i), Y(i), X(i), Y(0));
                  },
                  [=](Sketch& s) {
                    for (int i = 1; i < steps; ++i) s.line(X(i), Y(i), X(steps), Y(i));
                  },
                  [=](Sketch& s) { s.line(X(0), Y(0), X(steps), Y(steps)); },
                  [=](Sketch& s) {
                    for (int i = 0; i < steps; ++i) s.line(X(i), Y(i + 1), X(i + 1), Y(0));
                  }});
    }
    // Sailing boats leaning into the wind.
    lib.family("sail" + std::to_string(v++),
               [=](Sketch& s) {
                 s.path({{40 + shift, 520}, {400 + shift, 520}, {320 + shift, 640}, {120 + shift, 640}}, true);
                 s.line(200 + shift, 120, 200 + shift, 520);
                 s.path({{200 + shift, 120}, {360 + shift, 440}, {200 + shift, 440}});
               },
               {[=](Sketch& s) { s.path({{200 + shift, 200}, {80 + shift, 440}, {200 + shift, 440}}); },
                [=](Sketch& s) { s.line(200 + shift, 280, 280 + shift, 440); },
                [=](Sketch& s) { s.line(120 + shift, 640, 200 + shift, 520); }});
  }
}

// Letters and emblems on the 40-unit grid, filling the frame.
void emblems(Library& lib) {
  int v = 0;
  // Chevrons: nested Vs with bars.
  for (int gap : {120, 160}) {
    // Both Vs drop by two gaps and lie one gap apart, so they stay parallel. For gap = 120 the
    // tips are on 360 and 480, for gap = 160 on 440 and 600.
    lib.family("chevron" + std::to_string(v++),
               [=](Sketch& s) {
                 s.mirrorPath({{40, 120}, {240, 120 + gap * 2}});
                 s.mirrorPath({{40, 120 + gap}, {240, 120 + gap * 3}});
                 s.mirrorLine(40, 120, 40, 120 + gap);
               },
               {[=](Sketch& s) { s.line(40, 120, 440, 120); },
                [=](Sketch& s) { s.line(240, 120 + gap * 2, 240, 120 + gap * 3); },
                [=](Sketch& s) { s.mirrorLine(40, 120 + gap, 240, 120 + gap * 2); },
                [=](Sketch& s) { s.line(40, 120 + gap, 440, 120 + gap); }});
  }
  // The letters A, M and W.
  lib.family("letterA",
             [](Sketch& s) {
               // The outer legs run from (40, 640) to (200, 120), so halfway, at y = 380, they
               // pass x = 120. That is where the crossbar in the options ends; move the legs and
               // the bar has to move too.
               s.mirrorPath({{40, 640}, {200, 120}, {240, 120}});
               s.mirrorPath({{160, 640}, {240, 360}});
               s.mirrorLine(40, 640, 160, 640);
             },
             {[](Sketch& s) { s.line(120, 380, 360, 380), s.dot(240, 380); },
              [](Sketch& s) { s.line(240, 120, 240, 360); },
              [](Sketch& s) { s.line(120, 380, 360, 380), s.dot(240, 380), s.line(240, 360, 240, 380); }});
  lib.family("letterW",
             [](Sketch& s) {
               s.mirrorPath({{40, 120}, {120, 640}, {240, 280}});
               s.mirrorPath({{40, 120}, {120, 120}, {160, 440}});
             },
             {[](Sketch& s) { s.line(120, 640, 360, 640); },
              [](Sketch& s) { s.line(40, 120, 440, 120), s.dot(240, 120); },
              [](Sketch& s) { s.line(240, 280, 240, 120); },
              [](Sketch& s) { s.line(160, 440, 320, 440); }});
  // Totems: diamonds and triangles stacked on the centre column.
  for (int parts : {2, 3}) {
    const int h = 520 / parts;
    // Three parts would each be 173 high and are skipped. Two give 260, with the widest points of
    // the diamonds on 250 and 510.
    if (h % 5) continue;
    lib.family("totem" + std::to_string(v++),
               [=](Sketch& s) {
                 for (int i = 0; i < parts; ++i) {
                   const int y0 = 120 + h * i;
                   // Each part ends where the next begins, on the centre column, so neighbouring
                   // diamonds touch in one point.
                   s.mirrorPath({{240, y0}, {40, y0 + h / 2}, {240, y0 + h}});
                 }
               },
               {[=](Sketch& s) { s.line(240, 120, 240, 640); },
                [=](Sketch& s) {
                  for (int i = 0; i < parts; ++i) s.line(40, 120 + h * i + h / 2, 440, 120 + h * i + h / 2);
                },
                [=](Sketch& s) {
                  for (int i = 0; i < parts; ++i) s.dot(240, 120 + h * i + h / 2);
                },
                [=](Sketch& s) {
                  // Links the side corners of one diamond to those of the next, so it needs a
                  // following part and stops one short.
                  for (int i = 0; i + 1 < parts; ++i) s.mirrorLine(40, 120 + h * i + h / 2, 40, 120 + h * (i + 1) + h / 2);
                }});
  }
  // Windows: a frame with cross bars and an arch.
  lib.family("window",
             [](Sketch& s) {
               s.mirrorPath({{240, 120}, {120, 160}, {40, 280}, {40, 640}, {240, 640}});
             },
             {[](Sketch& s) { s.line(40, 280, 440, 280); },
              [](Sketch& s) { s.line(240, 120, 240, 640); },
              [](Sketch& s) { s.line(40, 460, 440, 460); },
              [](Sketch& s) { s.mirrorLine(120, 160, 240, 280); },
              [](Sketch& s) { s.mirrorLine(40, 460, 240, 640); }});
}

}  // namespace

// Turns a full name into its group, so that variants of one kind can be counted together.
// "house12/5" becomes "house", and a name such as "bell/3" with no number becomes "bell".
std::string familyOf(const Figure& figure) {
  const auto slash = figure.name.find('/');
  // If there is no slash, find returns npos and substr keeps the whole name. The loop then strips
  // digits and underscores from the end, so "star5_12" and "star8_3" both become "star". The cast
  // to unsigned char is needed because std::isdigit is undefined for negative char values.
  std::string fam = figure.name.substr(0, slash);
  while (!fam.empty() && (std::isdigit(static_cast<unsigned char>(fam.back())) || fam.back() == '_')) fam.pop_back();
  return fam;
}

std::vector<Figure> figureLibrary() {
  // One Library for both passes, so a snapped figure that matches an earlier one is dropped.
  // Moving a builder up or down this list can change which of two equal figures is kept.
  Library lib;
  houses(lib);
  envelopes(lib);
  stars(lib);
  wheels(lib);
  lattices(lib);
  nets(lib);
  crowns(lib);
  arrows(lib);
  diamonds(lib);
  buildings(lib);
  objects(lib);
  snowflakes(lib);
  bricks(lib);
  asymmetric(lib);
  emblems(lib);
  // The round families again with their points on the grid.
  gSnap = true;
  // The flag is a plain global that ring, centreY and these two builders read, so calls to
  // figureLibrary must not overlap on different threads.
  stars(lib);
  wheels(lib);
  // Put back before returning, because the first pass of a later call counts on the flag being
  // off.
  gSnap = false;
  return lib.take();
}

}  // namespace tracery
