#include "figures/share_code.h"

#include <gtest/gtest.h>

#include "levels/level_graph.h"
#include "levels/variables.h"

namespace tracery {
namespace {

// A design from a catalogue record.
DesignLevel designOf(const LevelRecord& record) {
  const LevelGraph g = toGraph(record);
  DesignLevel d;
  for (const GraphPoint& p : g.points) d.points.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  for (const GraphLine& l : g.lines) d.lines.push_back({l.a, l.b, l.kind});
  return d;
}

// A code from bits written out ("11 00011 ..."; blanks ignored), after the version character.
std::string codeOf(std::string_view bits, char version = 'B') {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string packed;
  for (char c : bits) {
    if (c == '0' || c == '1') packed += c;
  }
  while (packed.size() % 6) packed += '0';
  std::string code(1, version);
  for (std::size_t i = 0; i < packed.size(); i += 6) code += kAlphabet[std::stoul(packed.substr(i, 6), nullptr, 2)];
  return code;
}

// Level 1 at step 40: (80, 600), (240, 160), (400, 600) are x 2, 6, 10 and y 15, 4, 15 in
// 40-unit steps, stored from x 1 and y 3; lines (0, 1), (1, 2), (2, 0) plain.
constexpr std::string_view kLevel1Bits = "11 00011 000011  0001 1100 0101 0001 1001 1100  00 01 00  01 10 00  10 00 00";

TEST(ShareCode, EveryCatalogueLevelRoundTrips) {
  std::size_t longest = 0;
  for (const LevelRecord& record : Variables::Instance().arrLevels) {
    const DesignLevel level = designOf(record);
    const std::string code = encodeFigure(level);
    ASSERT_FALSE(code.empty());
    longest = std::max(longest, code.size());
    const DecodedFigure back = decodeFigure(code);
    ASSERT_TRUE(back.level) << back.problem;
    EXPECT_TRUE(sameDesign(*back.level, level));
    EXPECT_EQ(encodeFigure(*back.level), code);
  }
  EXPECT_LE(longest, kMaxShareCodeLength);
  EXPECT_EQ(encodeFigure(designOf(Variables::Instance().arrLevels[0])), codeOf(kLevel1Bits));
}

TEST(ShareCode, ThirtyPointsAndFortyLinesFitInTwoHundred) {
  // The longest a code can be: off every 5-unit step, 30 points and 40 lines of the widest kind.
  DesignLevel level;
  for (int i = 0; i < 30; ++i) level.points.push_back({31 + 13 * i, 111 + 19 * i});
  for (int i = 0; i < 40; ++i) level.lines.push_back({i % 30, (i * 7 + 1) % 30, 4});
  const std::string code = encodeFigure(level);
  EXPECT_EQ(code.size(), 179u);
  const DecodedFigure back = decodeFigure(code, CodeCheck::structure);
  ASSERT_TRUE(back.level) << back.problem;
  EXPECT_TRUE(sameDesign(*back.level, level));
}

TEST(ShareCode, FiguresItCannotWriteGiveNoCode) {
  DesignLevel level = designOf(Variables::Instance().arrLevels[0]);
  level.points[0].x = 445;
  EXPECT_EQ(encodeFigure(level), "");
  level.points[0].x = 80;
  level.lines[0].b = 3;
  EXPECT_EQ(encodeFigure(level), "");
}

TEST(ShareCode, MalformedCodesAreRefusedWithAReason) {
  const std::string level1 = codeOf(kLevel1Bits);
  const struct {
    std::string code;
    std::string problem;
  } cases[] = {
      {"", "the code is empty"},
      {std::string(201, 'B'), "the code is 201 characters long; a share code has at most 200"},
      {level1.substr(0, 3) + "=" + level1.substr(4), "character 4 ('=') is not one a share code uses"},
      {level1.substr(0, 3) + "\n", "character 4 (byte 0x0a) is not one a share code uses"},
      {codeOf(kLevel1Bits, 'C'), "the code is of version 2; this game reads version 1"},
      {level1.substr(0, level1.size() - 2), "the code ends before its figure does"},
      {level1 + "A", "the code goes on after its figure"},
      {codeOf("11 11111 000011"), "the code holds 31 points; a figure has at most 30"},
      {codeOf("11 00011 101001"), "the code holds 41 lines; a figure has at most 40"},
      {codeOf("11 00000 000001"), "the code holds lines but no points"},
      {codeOf("11 00011 000011  1011 1100"), "point 0 lies outside the frame"},
      {codeOf("11 00011 000011  0001 1100 0101 0001 1001 1100  00 11 00"),
       "line 0 ends at point 3, but the figure has 3 points"},
      {codeOf("11 00011 000011  0001 1100 0101 0001 1001 1100  10 10 00"), "line 0 joins point 2 to itself"},
      // Level 1 written in steps of 1 although 40 divides every coordinate.
      {codeOf("00 00011 000011  000110010 0111101010  011010010 0000110010  101110010 0111101010  00 01 00  01 10 00  10 "
              "00 00"),
       "the code is not written as this game writes it"},
      {level1.substr(0, level1.size() - 1) + "B", "the code is not written as this game writes it"},
      // Level 1 without its last line: well formed, but two lines are not a level.
      {codeOf("11 00011 000010  0001 1100 0101 0001 1001 1100  00 01 00  01 10 00"),
       "the figure breaks rule 1: 2 lines; a level has 3 to 40"},
      // Level 1 with both sides one-way into the top: a stroke that reaches it is stuck.
      {codeOf("11 00011 000011  0001 1100 0101 0001 1001 1100  00 01 10  10 01 10  10 00 00"),
       "the figure breaks rule 7: no stroke from any point makes every pass exactly once (the one-way lines cannot be "
       "balanced from any start)"},
  };
  for (const auto& c : cases) {
    const DecodedFigure d = decodeFigure(c.code);
    EXPECT_FALSE(d.level) << c.code;
    EXPECT_EQ(d.problem, c.problem) << c.code;
  }
}

TEST(ShareCode, DraftsNeedOnlyTheirForm) {
  // Two lines of level 1: refused as a figure to play, read as an editor's draft.
  const std::string draft = codeOf("11 00011 000010  0001 1100 0101 0001 1001 1100  00 01 00  01 10 00");
  EXPECT_FALSE(decodeFigure(draft).level);
  const DecodedFigure d = decodeFigure(draft, CodeCheck::structure);
  ASSERT_TRUE(d.level) << d.problem;
  EXPECT_EQ(d.level->lines.size(), 2u);
  EXPECT_EQ(encodeFigure(*d.level), draft);
}

}  // namespace
}  // namespace tracery
