// The debug log keeps its latest lines in order and reports every one to a listener; lines that
// repeat per item are capped.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RepeatedLines.h"

TEST(Log, KeepsLinesInOrderAndNotifiesListener) {
  flx::log::clear();
  flx::log::setEcho(false);
  std::vector<std::string> heard;
  flx::log::setListener([&](const std::string& line) { heard.push_back(line); });
  flx::log::trace("first");
  flx::log::trace("second");
  flx::log::setListener({});
  flx::log::trace("third");
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  flx::log::clear();
  EXPECT_TRUE(flx::log::lines().empty());
  flx::log::setEcho(true);
}

// A game that logs for hours keeps a bounded record; the listener still hears every line, and
// the runner, which keeps all, sees all.
TEST(Log, KeepsOnlyItsLatestLinesUnlessToldToKeepAll) {
  flx::log::clear();
  flx::log::setEcho(false);
  std::size_t heard = 0;
  flx::log::setListener([&](const std::string&) { ++heard; });
  for (int i = 0; i < 1000; ++i) flx::log::trace("line " + std::to_string(i));
  EXPECT_EQ(heard, 1000u);
  EXPECT_EQ(flx::log::traced(), 1000u);
  EXPECT_LE(flx::log::lines().size(), flx::log::DEFAULT_KEEP);
  EXPECT_GE(flx::log::lines().size(), flx::log::DEFAULT_KEEP / 2);
  EXPECT_EQ(flx::log::lines().back(), "line 999");
  // In order, with no gap: the record is the last lines, not a sample of them.
  const auto first = std::stoi(flx::log::lines().front().substr(5));
  for (std::size_t i = 0; i < flx::log::lines().size(); ++i) {
    EXPECT_EQ(flx::log::lines()[i], "line " + std::to_string(first + static_cast<int>(i)));
  }

  flx::log::clear();
  EXPECT_EQ(flx::log::setKeep(0), flx::log::DEFAULT_KEEP);
  for (int i = 0; i < 1000; ++i) flx::log::trace("line " + std::to_string(i));
  EXPECT_EQ(flx::log::lines().size(), 1000u);
  EXPECT_EQ(flx::log::setKeep(flx::log::DEFAULT_KEEP), 0u);
  flx::log::setListener({});
  flx::log::clear();
  flx::log::setEcho(true);
}

struct RepeatCase {
  int given;
  std::vector<std::string> expected;
};

TEST(RepeatedLines, NamesTheFirstFewAndCountsTheRestInOneLine) {
  const RepeatCase cases[] = {
      {0, {}},
      {5, {"bad 0", "bad 1", "bad 2", "bad 3", "bad 4"}},
      {6, {"bad 0", "bad 1", "bad 2", "bad 3", "bad 4", "map: \u2026 and 1 more things"}},
      {2000, {"bad 0", "bad 1", "bad 2", "bad 3", "bad 4", "map: \u2026 and 1,995 more things"}},
  };
  flx::log::setEcho(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    flx::log::clear();
    {
      flx::RepeatedLines lines("things", "map: ");
      for (int i = 0; i < c.given; ++i) lines.trace("bad " + std::to_string(i));
      EXPECT_EQ(lines.count(), static_cast<std::uint64_t>(c.given));
    }  // the closing line comes at the end of its life, if finish() has not written it
    EXPECT_EQ(flx::log::lines(), c.expected);
  }
  // finish() starts the count again: a second map load names its own first few.
  flx::log::clear();
  flx::RepeatedLines lines("things");
  for (int i = 0; i < 7; ++i) lines.trace("a");
  lines.finish();
  lines.trace("b");
  lines.finish();
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"a", "a", "a", "a", "a", "\u2026 and 2 more things", "b"}));
  flx::log::setEcho(true);
}

TEST(RepeatedLines, GroupsThousands) {
  EXPECT_EQ(flx::RepeatedLines::grouped(0), "0");
  EXPECT_EQ(flx::RepeatedLines::grouped(999), "999");
  EXPECT_EQ(flx::RepeatedLines::grouped(1000), "1,000");
  EXPECT_EQ(flx::RepeatedLines::grouped(1998), "1,998");
  EXPECT_EQ(flx::RepeatedLines::grouped(12345678), "12,345,678");
}

// Lines written by the steps of a loop (each asset reader its own) are capped while it gathers.
TEST(RepeatedLines, GatheringCapsEveryLineOfTheLog) {
  flx::log::clear();
  flx::log::setEcho(false);
  std::size_t heard = 0;
  flx::log::setListener([&](const std::string&) { ++heard; });
  {
    flx::RepeatedLines problems("problems");
    {
      const flx::RepeatedLines::Gathering gathering(problems);
      for (int i = 0; i < 100; ++i) flx::log::trace("problem " + std::to_string(i));
    }
    problems.finish();
  }
  flx::log::trace("after");
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"problem 0", "problem 1", "problem 2", "problem 3", "problem 4",
                                                         "\u2026 and 95 more problems", "after"}));
  // Lines held back reach no sink at all.
  EXPECT_EQ(heard, 7u);
  flx::log::setListener({});
  flx::log::setEcho(true);
}
