// The help screen: the picture, one Back button, and the gamepad panel that follows the device.
#include "HelpState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuState.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/text/BitmapText.h"
#include "game/MenuFixture.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

// Runs the help screen in a headless game and checks its layout, its gamepad panel and its way
// back. Each test builds a MenuGame whose script ties inputs to frame numbers; start() uses up
// frame 1, and the test then steps on from there. Two tests read the state's members and one reads
// pixels of the drawn picture. The last one starts the title first, so that the tune is already
// playing when the help screen opens.
TEST(HelpState, GamepadPanelHasTwoPanelsAndNineLinesUnderTheButton) {
  qhtest::MenuGame game;
  HelpState* s = game.start<HelpState>();
  ASSERT_NE(s->gamepadHelp, nullptr);
  int panels = 0;
  std::vector<std::string> lines;
  for (flx::Basic* m : s->gamepadHelp->members()) {
    // Texts are picked out first, so a text is never counted as a panel, even if it is a Sprite as
    // well.
    if (auto* text = dynamic_cast<flx::BitmapText*>(m)) {
      lines.push_back(text->text);
      EXPECT_EQ(text->textColor.argb, HelpState::TEXT_COLOR.argb);
      EXPECT_EQ(text->scale.x, 2);
    } else if (auto* panel = dynamic_cast<flx::Sprite*>(m)) {
      ++panels;
      EXPECT_EQ(panel->graphic()->getPixel(5, 5).argb, HelpState::PANEL_COLOR.argb);
    }
  }
  EXPECT_EQ(panels, 2);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.front(), "Right Stick: Aim bow");
  EXPECT_EQ(lines.back(), "LB / RB: Change bow");
  // Order of members: picture, panel group, then the button on top.
  const auto& members = s->members();
  ASSERT_GE(members.size(), 4u);
  EXPECT_EQ(members[1], s->gamepadHelp);
  const ui::MenuNav* nav = ui::MenuNav::find(*flx::G::state());
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->buttons.size(), 1u);
  EXPECT_EQ(members[2], nav->buttons[0]);
  EXPECT_EQ(nav->buttons[0]->label->text, "Back");
  EXPECT_EQ(nav->buttons[0]->x, 105);
  EXPECT_EQ(nav->buttons[0]->y, 15);
}

TEST(HelpState, PanelShowsWhileTheGamepadIsInUse) {
  // Frames: 3 pad button, 5 a key, 7 the left stick, 9 the mouse, 11 the pad again.
  qhtest::MenuGame game(
      "2 pad connect 0\n3 pad button down 0 X\n4 pad button up 0 X\n5 key down K\n6 key up K\n"
      "7 pad axis 0 leftx 0.6\n8 pad axis 0 leftx 0\n9 mouse move 300 300\n"
      "11 pad button down 0 DPAD_LEFT\n");
  HelpState* s = game.start<HelpState>();
  std::vector<int> shown;
  while (game.tg.game->frame() < 12) {
    game.tg.step();
    shown.push_back(s->gamepadHelp->visible);
  }
  // Index 0 is frame 2, where the pad is merely connected and the panel stays hidden. The press in
  // frame 3 shows it, the release in frame 4 changes nothing, and the key in frame 5 hides it
  // until the stick moves in frame 7.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(game.stateName(), "HelpState") << "directions leave the focus on the one button";
  EXPECT_EQ(ui::MenuNav::find(*flx::G::state())->selected, 0);
}

TEST(HelpState, PanelIsDrawnOnlyWhileShown) {
  qhtest::MenuGame game("2 pad connect 0\n3 pad button down 0 Y\n");
  game.start<HelpState>();
  // (400, 300) lies inside the large panel and on the picture's light backing.
  EXPECT_NE(flx::platform::readPicture().getPixel(400, 250).argb, HelpState::PANEL_COLOR.argb);
  // Y goes down in frame 3, and the panel has to be in the picture of that same frame.
  game.stepTo(3);
  EXPECT_EQ(flx::platform::readPicture().getPixel(400, 250).argb, HelpState::PANEL_COLOR.argb);
}

TEST(HelpState, BackReturnsToTheTitleWithTheMusicPlaying) {
  // The second script's UP finds no other button, so ENTER still acts on Back. The click at (140,
  // 25) falls inside the 80 by 20 button at (105, 15).
  const char* scripts[] = {
      "3 key down ESCAPE\n4 key up ESCAPE\n",
      "3 key down UP\n4 key up UP\n5 key down ENTER\n6 key up ENTER\n",
      "3 mouse move 140 25\n4 mouse down left\n5 mouse up left\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    qhtest::MenuGame game(script);
    game.start<MenuState>();
    game.start<HelpState>();
    game.stepTo(8);
    EXPECT_EQ(game.stateName(), "MenuState");
    EXPECT_TRUE(flx::G::sound.music->playing());
    // The one entry is the title's first start of the tune; coming back must not add another.
    EXPECT_EQ(flx::G::sound.log().size(), 1u);
  }
}
