// The report registry's order and replacement, and its JSON helpers.
#include "engine/core/Report.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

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

// Whatever bytes a log line holds, the quoted text is valid JSON: well-formed UTF-8 passes
// through, every other byte becomes the \u escape of its value.
TEST(Report, QuoteKeepsUtf8AndEscapesEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                              // two-byte character
      {"\xe2\x82\xac \xf0\x9f\x8f\xb9", "\"\xe2\x82\xac \xf0\x9f\x8f\xb9\""},  // three and four bytes
      {"key \xff", "\"key \\u00ff\""},                                   // never valid
      {"\xc3", "\"\\u00c3\""},                                           // cut at the end
      {"\xc3x", "\"\\u00c3x\""},                                         // cut by a plain byte
      {"\x80", "\"\\u0080\""},                                           // a lone continuation
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                                // overlong '/'
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},                     // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},            // above U+10FFFF
  };
  for (const auto& [bytes, quoted] : cases) EXPECT_EQ(flx::report::quote(bytes), quoted) << bytes;
}
