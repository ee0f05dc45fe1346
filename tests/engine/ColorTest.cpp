// Colour strings and darkening.
#include "engine/gfx/Color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct ParseCase {
  std::string_view text;
  std::optional<std::uint32_t> expected;
};

const ParseCase PARSE_CASES[] = {
    {"0xFF336699", 0xFF336699u},
    {"0x80336699", 0x80336699u},  // eight digits carry their own alpha
    {"0x336699", 0xFF336699u},    // six digits are opaque
    {"#2A4070", 0xFF2A4070u},
    {"#2a4070", 0xFF2A4070u},
    {"#00FFFFFF", 0x00FFFFFFu},
    {"  #6A3A80\t", 0xFF6A3A80u},
    {"white", 0xFFFFFFFFu},
    {"Magenta", 0xFFFF00FFu},
    {"TRANSPARENT", 0x00000000u},
    {"", std::nullopt},
    {"#", std::nullopt},
    {"0x", std::nullopt},
    {"#12345", std::nullopt},
    {"#1234567", std::nullopt},
    {"#123456789", std::nullopt},
    {"#GG0000", std::nullopt},
    {"336699", std::nullopt},  // a number needs its prefix
    {"# 336699", std::nullopt},
    {"reddish", std::nullopt},
};

struct AlphaCase {
  std::uint32_t argb;
  int alpha;
  std::uint32_t expected;
};

// The colour stays; the alpha is replaced, clamped into a byte.
TEST(Color, WithAlphaReplacesOnlyTheAlpha) {
  const AlphaCase cases[] = {
      {0xFF336699u, 0x80, 0x80336699u},
      {0x00336699u, 255, 0xFF336699u},
      {0x12FFFFFFu, 0, 0x00FFFFFFu},
      {0xFF000000u, 300, 0xFF000000u},
      {0xFF0000FFu, -5, 0x000000FFu},
  };
  for (const AlphaCase& c : cases) {
    EXPECT_EQ(flx::Color(c.argb).withAlpha(c.alpha).argb, c.expected) << std::hex << c.argb << " " << c.alpha;
  }
}

TEST(Color, FromStringReadsPrefixedHexAndNames) {
  for (const ParseCase& c : PARSE_CASES) {
    SCOPED_TRACE(c.text);
    const std::optional<flx::Color> got = flx::Color::fromString(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->argb, *c.expected);
    }
  }
}

TEST(Color, DarkenedWhiteIsTheGreyOfItsLightness) {
  // The backdrop's six shades: lightness 0.2 to 0.7 in tenths, each channel rounded to nearest.
  const std::uint32_t greys[] = {0xFF333333u, 0xFF4D4D4Du, 0xFF666666u, 0xFF808080u, 0xFF999999u, 0xFFB3B3B3u};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const double lightness = i * 0.1 + 0.2;
    EXPECT_EQ(flx::Color::WHITE.getDarkened(1 - lightness).argb, greys[i]);
  }
}

TEST(Color, DarkenedKeepsHueSaturationAndAlpha) {
  EXPECT_EQ(flx::Color(0xFFFF0000u).getDarkened(0.5).argb, 0xFF800000u);
  EXPECT_EQ(flx::Color(0x80FFFFFFu).getDarkened(0.5).argb, 0x80808080u);
  // No darkening gives the colour back through the HSL round trip.
  for (std::uint32_t c : {0xFF2A4070u, 0xFF6A3A80u, 0xFFF08060u, 0xFF8A2430u}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(flx::Color(c).getDarkened(0).argb, c);
  }
  EXPECT_EQ(flx::Color(0xFF6A3A80u).getDarkened(1).argb, 0xFF000000u);
}

}  // namespace
