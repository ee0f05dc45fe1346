// The report registry's order and replacement, and its JSON helpers.
#include "engine/core/Report.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Report, FieldsKeepTheirFirstPlaceAndLaterAddsReplace) {
  flx::report::addField("zeta", [] { return std::string("1"); });
  flx::report::addField("alpha", [] { return std::string("\"a\""); });
  flx::report::addField("zeta", [] { return std::string("2"); });
  flx::report::addField("empty", [] { return std::string(); });
  EXPECT_EQ(flx::report::build(), R"({"zeta":2,"alpha":"a","empty":null})");
  flx::report::removeField("zeta");
  flx::report::removeField("alpha");
  flx::report::removeField("empty");
  EXPECT_EQ(flx::report::build(), "{}");
}

TEST(Report, QuoteEscapesAndNumberReadsBack) {
  EXPECT_EQ(flx::report::quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  EXPECT_EQ(flx::report::number(3), "3");
  EXPECT_EQ(flx::report::number(-0.5), "-0.5");
  EXPECT_EQ(flx::report::number(0.1), "0.1");
  EXPECT_EQ(std::stod(flx::report::number(1.0 / 3)), 1.0 / 3);
  EXPECT_EQ(flx::report::number(std::numeric_limits<double>::quiet_NaN()), "null");
}
