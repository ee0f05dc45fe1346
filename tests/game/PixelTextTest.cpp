// PixelText: the defaults, and a scale that doubles the drawn size and the hit box.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/text/BitmapText.h"
#include "ui/PixelText.h"

namespace {

using weapons_test::WeaponsTest;
using PixelTextTest = WeaponsTest;

TEST_F(PixelTextTest, DefaultsToEmptyWhiteTextAtTheOrigin) {
  flx::BitmapText* t = ui::PixelText::create();
  EXPECT_EQ(t->text, "");
  EXPECT_EQ(t->x, 0);
  EXPECT_EQ(t->y, 0);
  EXPECT_EQ(t->scale.x, 1);
  EXPECT_TRUE(t->useTextColor);
  EXPECT_EQ(t->textColor.argb, 0xFFFFFFFFu);
}

TEST_F(PixelTextTest, ScaleTwoDoublesTheHitBox) {
  flx::BitmapText* one = ui::PixelText::create("Back");
  flx::BitmapText* two = ui::PixelText::create("Back", 0, 0, 2);
  EXPECT_GT(one->width, 0);
  EXPECT_EQ(two->width, 2 * one->width);
  EXPECT_EQ(two->height, 2 * one->height);
  EXPECT_EQ(two->scale.y, 2);
}

}  // namespace
