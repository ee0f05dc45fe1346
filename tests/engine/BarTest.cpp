// The bar: the shown fraction of its range, the fill direction and the colours.
#include "engine/fx/Bar.h"

#include <gtest/gtest.h>

#include "engine/core/Make.h"
#include "FxTestGame.h"

namespace {

using fxtest::TestGame;

constexpr flx::Color EMPTY{0xFF005100u};
constexpr flx::Color FILLED{0xFF00F400u};

TEST(Bar, FillsTheShareOfItsRangeFromTheChosenSide) {
  struct Case {
    flx::BarFillDirection direction;
    int w;
    int h;
    double value;
    // The pixel at the filled end and at the empty end.
    int filledX, filledY, emptyX, emptyY;
  };
  using D = flx::BarFillDirection;
  const Case cases[] = {
      {D::LEFT_TO_RIGHT, 26, 4, 50, 12, 2, 13, 2},
      {D::RIGHT_TO_LEFT, 26, 4, 50, 13, 2, 12, 2},
      {D::TOP_TO_BOTTOM, 4, 20, 25, 1, 4, 1, 5},
      {D::BOTTOM_TO_TOP, 4, 20, 25, 1, 15, 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    TestGame g;
    double health = c.value;
    flx::Bar* bar = nullptr;
    g.enter([&](fxtest::FixtureState& st) {
      bar = flx::make<flx::Bar>(0, 0, c.direction, c.w, c.h, [&] { return health; }, 0, 100);
      st.add(bar);
    });
    const flx::Bitmap* pic = bar->pixels();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getPixel(c.filledX, c.filledY), FILLED);
    EXPECT_EQ(pic->getPixel(c.emptyX, c.emptyY), EMPTY);
  }
}

TEST(Bar, FollowsItsParentValueAndRange) {
  TestGame g;
  double health = 1;
  flx::Bar* bar = nullptr;
  g.enter([&](fxtest::FixtureState& st) {
    // A fighter's bar starts on the engine's default health of 1...
    bar = flx::make<flx::Bar>(0, 0, flx::BarFillDirection::LEFT_TO_RIGHT, 26, 4,
                              [&] { return health; }, 0, health);
    st.add(bar);
  });
  EXPECT_DOUBLE_EQ(bar->percent(), 100);
  // ...and the player widens it after setting its own.
  health = 10000;
  bar->setRange(0, 10000);
  g.game.step();
  EXPECT_DOUBLE_EQ(bar->percent(), 100);
  EXPECT_EQ(bar->pixels()->getPixel(25, 0), FILLED);

  struct Step {
    double health;
    double percent;
    int lastFilledPixel;  // -1: none
  };
  const Step steps[] = {
      {7500, 75, 18},   // 19.5 px rounds down
      {9999, 99.99, 24},  // any loss shows once it is a pixel
      {0, 0, -1},
      {-300, 0, -1},    // health below the range is clamped
      {20000, 100, 25},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.health);
    health = s.health;
    g.game.step();
    EXPECT_NEAR(bar->percent(), s.percent, 1e-9);
    const flx::Bitmap* pic = bar->pixels();
    if (s.lastFilledPixel >= 0) {
      EXPECT_EQ(pic->getPixel(s.lastFilledPixel, 1), FILLED);
    }
    if (s.lastFilledPixel < 25) {
      EXPECT_EQ(pic->getPixel(s.lastFilledPixel + 1, 1), EMPTY);
    }
  }
}

TEST(Bar, BorderAndOwnColours) {
  TestGame g;
  flx::Bar* bar = nullptr;
  g.enter([&](fxtest::FixtureState& st) {
    bar = flx::make<flx::Bar>(0, 0, flx::BarFillDirection::LEFT_TO_RIGHT, 10, 4,
                              flx::Bar::ValueSource{}, 0, 10, true);
    st.add(bar);
  });
  bar->value = 10;
  bar->createFilledBar(flx::Color::BLACK, flx::Color::RED, true, flx::Color::BLUE);
  const flx::Bitmap* pic = bar->pixels();
  EXPECT_EQ(pic->getPixel(0, 0), flx::Color::BLUE);
  EXPECT_EQ(pic->getPixel(9, 3), flx::Color::BLUE);
  EXPECT_EQ(pic->getPixel(1, 1), flx::Color::RED);
  EXPECT_EQ(pic->getPixel(8, 2), flx::Color::RED);
  bar->value = 0;
  g.game.step();
  EXPECT_EQ(pic->getPixel(1, 1), flx::Color::BLACK);
}

}  // namespace
