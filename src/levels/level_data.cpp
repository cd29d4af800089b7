// The catalogue's constant data: 120 level records compiled into the program.
//
// PLACEHOLDER: holds the seven fixed records (levels 1, 2, 3, 19, 41, 61, 108) at their
// indices; every other slot repeats level 1 until the designed catalogue replaces this file.
//
// Format (a generator emits exactly this; nothing is parsed or copied at run time):
//   namespace lNNN {                                   // level number NNN, 3 digits
//   constexpr float p0[] = {x, y}, p1[] = {x, y};      // point entries, in point order
//   constexpr float l0[] = {a, b}, l1[] = {a, b, k};   // line entries; k only for kinds 2-4
//   constexpr LevelEntry points[] = {p0, p1};
//   constexpr LevelEntry lines[] = {l0, l1};
//   }  // namespace lNNN
// then kLevels lists {{lNNN::points, lNNN::lines}} for levels 1 to 120 in order; a slot may
// name an earlier level's block to reuse it.

#include "levels/level_data.h"

#include <iterator>

namespace tracery {

namespace {

namespace l001 {
// The entries are floats, but whole numbers of this size are held exactly. The outer points mirror
// each other about x = 240, as 480 - 80 = 400.
constexpr float p0[] = {80, 600}, p1[] = {240, 160}, p2[] = {400, 600};
// The first two values are indices into the points list below, counted from 0. These three lines
// close a loop with two lines at each point, so a stroke can begin at any of them and end where it
// began.
constexpr float l0[] = {0, 1}, l1[] = {1, 2}, l2[] = {2, 0};
// The order here gives each point its index, so moving a name changes what the line entries join.
// A new entry must be declared above and also named here, or it is not part of the level.
constexpr LevelEntry points[] = {p0, p1, p2};
constexpr LevelEntry lines[] = {l0, l1, l2};
}  // namespace l001

namespace l002 {
constexpr float p0[] = {80, 600}, p1[] = {80, 160}, p2[] = {400, 160}, p3[] = {400, 600};
// Points 0 and 2 have three lines each and points 1 and 3 have two, so a stroke that draws each
// line once must run between 0 and 2. The list is itself such a stroke: 0-1-2-3-0-2.
constexpr float l0[] = {0, 1}, l1[] = {1, 2}, l2[] = {2, 3}, l3[] = {3, 0}, l4[] = {0, 2};
constexpr LevelEntry points[] = {p0, p1, p2, p3};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace l002

namespace l003 {
// 430 is a multiple of 5 but not of 20, so stepIndexOf would settle on step 5 for these points,
// where level 1's would allow 40.
constexpr float p0[] = {120, 560}, p1[] = {60, 320}, p2[] = {240, 160}, p3[] = {430, 320}, p4[] = {360, 560};
// Each line skips one point of the outline, which draws a five-pointed star in one closed loop:
// 0-2-4-1-3-0. The five places where its lines cross are not points, so no line is split there.
constexpr float l0[] = {0, 2}, l1[] = {2, 4}, l2[] = {4, 1}, l3[] = {1, 3}, l4[] = {3, 0};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace l003

namespace l019 {
constexpr float p0[] = {80, 640}, p1[] = {120, 160}, p2[] = {360, 160}, p3[] = {400, 640}, p4[] = {240, 360};
constexpr float l0[] = {0, 1, 2}, l1[] = {1, 2}, l2[] = {2, 3, 2}, l3[] = {3, 0}, l4[] = {2, 4}, l5[] = {1, 4};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4, l5};
}  // namespace l019

namespace l041 {
constexpr float p0[] = {80, 200}, p1[] = {80, 640}, p2[] = {400, 640}, p3[] = {400, 200};
constexpr float l0[] = {1, 0, 3}, l1[] = {1, 2}, l2[] = {2, 3}, l3[] = {3, 0}, l4[] = {0, 2, 3};
constexpr LevelEntry points[] = {p0, p1, p2, p3};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace l041

namespace l061 {
constexpr float p0[] = {80, 200}, p1[] = {240, 600}, p2[] = {400, 200};
// Three lines with three different kinds: 4, 1 by omission, and 3. A share code would store them
// as 3, 0 and 2, and 4 is the highest kind that encodeFigure accepts.
constexpr float l0[] = {0, 1, 4}, l1[] = {1, 2}, l2[] = {2, 0, 3};
constexpr LevelEntry points[] = {p0, p1, p2};
constexpr LevelEntry lines[] = {l0, l1, l2};
}  // namespace l061

namespace l108 {
// With 30 points this level sits at the limit that both encodeFigure and figureFlaw set, so no
// point can be added. Its width is at a limit too, 440 - 40 = 400, and points 11 and 12 are
// exactly 40 apart, the least figureFlaw allows.
constexpr float p0[] = {240, 600}, p1[] = {200, 640}, p2[] = {120, 640}, p3[] = {160, 600}, p4[] = {170, 400}, p5[] = {120, 400}, p6[] = {120, 240}, p7[] = {40, 240}, p8[] = {40, 400}, p9[] = {80, 360}, p10[] = {80, 200}, p11[] = {160, 200}, p12[] = {200, 200}, p13[] = {200, 120}, p14[] = {280, 120}, p15[] = {280, 200}, p16[] = {320, 200}, p17[] = {400, 200}, p18[] = {440, 240}, p19[] = {440, 400}, p20[] = {400, 360}, p21[] = {360, 240}, p22[] = {360, 400}, p23[] = {310, 400}, p24[] = {320, 600}, p25[] = {360, 640}, p26[] = {280, 640}, p27[] = {240, 400}, p28[] = {240, 320}, p29[] = {240, 240};
constexpr float l0[] = {27, 0, 4}, l1[] = {0, 1}, l2[] = {1, 2}, l3[] = {2, 3}, l4[] = {3, 4}, l5[] = {4, 5, 2}, l6[] = {5, 6}, l7[] = {7, 8}, l8[] = {8, 9}, l9[] = {9, 10}, l10[] = {10, 7, 2}, l11[] = {10, 11}, l12[] = {11, 6}, l13[] = {6, 29}, l14[] = {11, 12, 2}, l15[] = {12, 13}, l16[] = {13, 14, 3}, l17[] = {14, 15}, l18[] = {15, 12}, l19[] = {15, 16, 2}, l20[] = {16, 17}, l21[] = {17, 18, 2}, l22[] = {18, 19}, l23[] = {19, 20}, l24[] = {20, 17}, l25[] = {21, 22}, l26[] = {22, 23, 2}, l27[] = {23, 27}, l28[] = {22, 28}, l29[] = {28, 5}, l30[] = {28, 29, 2}, l31[] = {29, 21}, l32[] = {0, 26}, l33[] = {26, 25}, l34[] = {25, 24}, l35[] = {24, 23}, l36[] = {16, 21}, l37[] = {4, 27}, l38[] = {6, 7}, l39[] = {21, 18};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14, l15, l16, l17, l18, l19, l20, l21, l22, l23, l24, l25, l26, l27, l28, l29, l30, l31, l32, l33, l34, l35, l36, l37, l38, l39};
}  // namespace l108

// Level N sits at index N - 1. 114 of the 120 slots name l001, so an edit to that block changes
// all of those levels at once.
constexpr LevelRecord kLevels[] = {
    {{l001::points, l001::lines}},
    {{l002::points, l002::lines}},
    {{l003::points, l003::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l019::points, l019::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l041::points, l041::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l061::points, l061::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l108::points, l108::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
    {{l001::points, l001::lines}},
};

// The array takes its size from the list, so a dropped or doubled slot would shift every later
// level by one. This stops the build when the total is wrong, but two slots in the wrong order
// would still pass.
static_assert(std::size(kLevels) == 120, "the catalogue holds 120 levels");

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run and nothing has
// to be freed.
std::span<const LevelRecord> levelData() { return kLevels; }

}  // namespace tracery
