// tracery --reset-progress: one question, only a yes clears, and the outcome in one line.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "app/desktop/progress_reset.h"
#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/backends/sqlite/temp_dir.h"

namespace tracery {
namespace {

TEST(ProgressReset, AsksOnceAndClearsOnlyOnYes) {
  struct Case {
    const char* answers;
    int status;
    bool cleared;
  };
  // Case and surrounding blanks do not matter, but the word must match: "yep" is a no. Its second
  // line holds a valid "y", so status 1 there shows that a refused answer is not followed by
  // another read. The empty string is input that ends before any answer.
  const Case cases[] = {{"y\n", 0, true},     {"YES\n", 0, true}, {" yes \n", 0, true}, {"n\n", 1, false},
                        {"\n", 1, false},     {"", 1, false},     {"yep\ny\n", 1, false}};
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    // One saved key is needed for the question to come at all; with nothing saved the reset
    // returns 0 without asking.
    platform::SqlitePreferenceStore::open(path)->setInt("StateLevel1", 2);
    std::istringstream answers(c.answers);
    std::ostringstream asked, out;
    EXPECT_EQ(resetProgress(path, answers, asked, out), c.status) << c.answers;
    // The store is opened again from its path, so this checks what was saved and not just the
    // returned status.
    EXPECT_EQ(platform::SqlitePreferenceStore::open(path)->hasKey("StateLevel1"), !c.cleared) << c.answers;
    const std::string question = asked.str();
    // The first and last positions differ as soon as the prompt is printed twice.
    EXPECT_EQ(question.find("[y/N]"), question.rfind("[y/N]")) << "asked once";
    EXPECT_NE(question.find(".bak-"), std::string::npos) << "says where the copy goes";
    EXPECT_NE(out.str().find(c.cleared ? "progress cleared" : "nothing cleared"), std::string::npos) << out.str();
  }
}

TEST(ProgressReset, WithNothingSavedAsksNothing) {
  test::TempDir dir;
  std::istringstream answers("y\n");
  std::ostringstream asked, out;
  EXPECT_EQ(resetProgress(dir.file("prefs.db"), answers, asked, out), 0);
  EXPECT_EQ(asked.str(), "");
  EXPECT_NE(out.str().find("no progress is saved"), std::string::npos);
}

}  // namespace
}  // namespace tracery
