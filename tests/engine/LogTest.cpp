// The debug log keeps every line in order and reports it to a listener.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
