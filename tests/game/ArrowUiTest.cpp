// The aiming display: lit icon, bow name and arrow count in the view's corner, the crosshair.
#include <gtest/gtest.h>

#include <string>

#include "WeaponsFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/text/BitmapText.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Bow.h"
#include "ostrel/Controls.h"
#include "ostrel/Player.h"

namespace {

using ostrel::ArrowUi;
using ostrel::Controls;
using ostrel::Player;
using weapons_test::WeaponsTest;

// Drives the aiming display through whole frames and compares its icons, texts and crosshair with
// the player's bow and the view. SetUp hangs a player in the state and hands him to the display; a
// test then queues key, pad or mouse input, steps past it and looks at both. The selected index
// and the aim are static members, so tests set and read them without going through an object.
class ArrowUiTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    // The aim lives in static members that outlast a test, so stick aiming left on by one could
    // otherwise reach the next.
    Controls::resetState();
    jim = flx::make<Player>(400, 300);
    jim->acceleration.y = 0;  // no floor here: Jim hangs where he is
    state().add(jim);
    ui = flx::make<ArrowUi>(jim);
    state().add(ui);
  }

  // An index outside 0 to 3 matches no icon, so expectLit(-1) demands that all four are dim at
  // 0.6.
  void expectLit(int lit) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ui->bowTiles[static_cast<std::size_t>(i)]->alpha, i == lit ? 1.0 : 0.6);
    }
  }

  Player* jim = nullptr;
  ArrowUi* ui = nullptr;
};

TEST_F(ArrowUiTest, PiecesStayInTheViewsCornerAsItScrolls) {
  // The camera follows Jim, who is moving, so the scroll changes after the display's update:
  // the pieces must still sit in the corner of the view that is drawn.
  flx::G::camera.follow(jim, flx::FollowStyle::LOCKON, 1);
  for (int frame = 0; frame < 5; ++frame) {
    jim->velocity.set(240, -120);
    step();
    SCOPED_TRACE(frame);
    const flx::Point s = flx::G::camera.scroll;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ui->bowTiles[static_cast<std::size_t>(i)]->x, s.x + 10 + 50 * i);
      EXPECT_EQ(ui->bowTiles[static_cast<std::size_t>(i)]->y, s.y + 10);
    }
    EXPECT_EQ(ui->bowText->x, s.x + 10);
    EXPECT_EQ(ui->bowText->y, s.y + 62);
    EXPECT_EQ(ui->ammoText->x, s.x + 10);
    EXPECT_EQ(ui->ammoText->y, s.y + 80);
  }
  EXPECT_FALSE(ui->visible);
}

TEST_F(ArrowUiTest, NumberKeysSwitchBowsAndTheDisplayFollows) {
  struct Case {
    const char* key;
    int index;
    const char* name;
    const char* ammo;
  };
  // The first bow is already in hand, so the list starts at the third and ends with ONE; that way
  // each key has to cause a real change.
  const Case cases[] = {
      {"THREE", 2, "Bowtomatic", "Arrows: 50"},
      {"FOUR", 3, "Shotbow", "Arrows: 10"},
      {"TWO", 1, "Bow Triple", "Arrows: 20"},
      {"ONE", 0, "Bow", "Arrows: 1000"},
  };
  step();
  expectLit(0);
  EXPECT_EQ(ui->bowText->text, "Bow");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    queueInput(std::string("1 key down ") + c.key + "\n2 key up " + c.key + "\n");
    step(3);
    EXPECT_EQ(jim->currentBow, c.index);
    expectLit(c.index);
    EXPECT_EQ(ui->bowText->text, c.name);
    EXPECT_EQ(ui->ammoText->text, c.ammo);
  }
}

TEST_F(ArrowUiTest, ShoulderButtonsCycleThroughTheBows) {
  // From bow 0 the left button goes to 3, and the two right presses then give 0 and 1. The first
  // step(4) stops short of the right presses, which begin at 5.
  queueInput(
      "1 pad connect 0\n"
      "2 pad button down 0 LEFT_SHOULDER\n3 pad button up 0 LEFT_SHOULDER\n"
      "5 pad button down 0 RIGHT_SHOULDER\n6 pad button up 0 RIGHT_SHOULDER\n"
      "7 pad button down 0 RIGHT_SHOULDER\n8 pad button up 0 RIGHT_SHOULDER\n");
  step(4);
  EXPECT_EQ(jim->currentBow, 3) << "back from the first wraps to the last";
  step(5);
  EXPECT_EQ(jim->currentBow, 1);
  EXPECT_EQ(ui->bowText->text, "Bow Triple");
}

TEST_F(ArrowUiTest, OutOfRangeIndexLightsNothing) {
  ArrowUi::setBow(7);
  step();
  expectLit(-1);
  ArrowUi::setBow(-1);
  step();
  expectLit(-1);
}

TEST_F(ArrowUiTest, ANewDisplayLightsTheFirstIcon) {
  // The index is shared between displays, so without a reset in the constructor the new one would
  // start on icon 3.
  ArrowUi::setBow(3);
  auto* next = flx::make<ArrowUi>(jim);
  EXPECT_EQ(ArrowUi::currentBow, 0);
  state().add(next);
  step();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(next->bowTiles[static_cast<std::size_t>(i)]->alpha, i == 0 ? 1.0 : 0.6);
}

TEST_F(ArrowUiTest, CrosshairShowsOnlyWhileAimingWithAStick) {
  step();
  EXPECT_FALSE(ui->crosshair->visible);
  queueInput("1 pad connect 0\n2 pad axis 0 rightx 0.9\n");
  step(4);
  ASSERT_TRUE(Controls::gamepadAim);
  EXPECT_TRUE(ui->crosshair->visible);
  // x and y are the top left corner, so half the size is added to compare the crosshair's centre
  // with the aim.
  EXPECT_DOUBLE_EQ(ui->crosshair->x + ui->crosshair->width * 0.5, Controls::aim.x);
  EXPECT_DOUBLE_EQ(ui->crosshair->y + ui->crosshair->height * 0.5, Controls::aim.y);
  // Moving the mouse hands aiming back to it and hides the crosshair.
  queueInput("1 mouse move 100 100\n");
  step(2);
  EXPECT_FALSE(Controls::gamepadAim);
  EXPECT_FALSE(ui->crosshair->visible);
}

}  // namespace
