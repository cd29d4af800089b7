/*
 * Checks how a list of command-line words becomes a DesktopOptions value. One test reads the
 * fields back after accepted input; the other walks a table of refused input and looks for a
 * fragment of the message in the std::invalid_argument that must be thrown. Both go through one
 * helper, which passes the words with no program name in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/desktop_options.h"

namespace tracery {
namespace {

// For an empty list the count is 0 and data() may be null, so the parser must not touch the array
// then.
DesktopOptions parse(std::vector<const char*> args) {
  return DesktopOptions::parse(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptions, Accepted) {
  const DesktopOptions none = parse({});
  EXPECT_TRUE(none.prefsPath.empty());
  // Compared with the network's own default, so changing that default needs no edit here; the
  // pacing of 120 is pinned.
  EXPECT_EQ(none.ads.latencySeconds, platform::ads::HouseNetworkSettings{}.latencySeconds);
  EXPECT_EQ(none.ads.pacingSeconds, 120);
  EXPECT_EQ(parse({"--ad-pacing", "0"}).ads.pacingSeconds, 0);

  const DesktopOptions all = parse({"--prefs", "/tmp/a b.db", "--ad-latency", "2.5", "--ad-fill", "0",
                                    "--ad-seed", "42", "--ad-pacing", "30.5", "--renderer", "gpu", "--timing",
                                    "--verbose"});
  EXPECT_EQ(all.prefsPath, "/tmp/a b.db");
  EXPECT_EQ(all.ads.latencySeconds, 2.5);
  EXPECT_EQ(all.ads.fillRate, 0.0);
  EXPECT_EQ(all.ads.seed, 42u);
  EXPECT_EQ(all.ads.pacingSeconds, 30.5);
  EXPECT_TRUE(all.gpu);
  EXPECT_FALSE(none.gpu);
  EXPECT_FALSE(parse({"--renderer", "software"}).gpu);
  EXPECT_TRUE(all.timing);
  EXPECT_TRUE(all.verbose);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_FALSE(none.resetProgress);
  EXPECT_TRUE(parse({"--reset-progress", "--prefs", "p.db"}).resetProgress);
  EXPECT_EQ(parse({"--figure", "BxhjijOCMQA"}).figure, "BxhjijOCMQA");
}

TEST(DesktopOptions, RejectedWithAReason) {
  // Each fragment tells which check refused the input: "1.5s" fails as a number because of its
  // tail, while "1e9" is a number and fails on its range. Characters of a figure code count from
  // 1, so the '!' in "Bxhj!" is character 5.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
      {{"--prefs"}, "--prefs needs"},
      {{"--prefs", ""}, "--prefs needs"},
      {{"--ad-latency", "soon"}, "needs a number"},
      {{"--ad-latency", "1.5s"}, "needs a number"},
      {{"--ad-latency", "nan"}, "needs a number"},
      {{"--ad-latency", "-1"}, "latency"},
      {{"--ad-latency", "1e9"}, "latency"},
      {{"--ad-fill", "1.5"}, "fill rate"},
      {{"--ad-pacing", "-1"}, "pacing"},
      {{"--ad-pacing", "later"}, "needs a number"},
      {{"--ad-pacing"}, "--ad-pacing needs"},
      {{"--ad-fill"}, "--ad-fill needs"},
      {{"--ad-seed", "-3"}, "whole number"},
      {{"--renderer", "opengl"}, "software or gpu"},
      {{"--figure"}, "--figure needs"},
      {{"--figure", "Bxhj!"}, "--figure: the code cannot be played: character 5 ('!')"},
      {{"--fullscreen"}, "unknown option"},
      {{"level5"}, "unknown option"},
  };
  for (const auto& [args, reason] : cases) {
    try {
      parse(args);
      // Reached only if parse returned normally; the failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted " << args.front();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tracery
