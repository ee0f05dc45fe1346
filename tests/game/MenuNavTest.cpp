// MenuNav: directional focus scores, keys and pad buttons, confirm after release, back, the mouse.
#include "ui/MenuNav.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Make.h"
#include "game/MenuFixture.h"
#include "support/FixtureState.h"
#include "ui/PixelButton.h"

using ui::MenuNav;
using ui::PixelButton;

namespace {

// Buttons at the given top-left corners, each logging its index when pressed, and a navigator
// over them whose back action logs 'B'.
struct NavScreen {
  NavScreen(const std::vector<std::pair<double, double>>& corners, const std::string& script, bool withBack = true)
      : game(script) {
    probe = game.start<qhtest::FixtureState>();
    std::vector<PixelButton*> buttons;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // Appended, not "B" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on that operator+.
      std::string caption = "B";
      caption += std::to_string(i);
      auto* b = flx::make<PixelButton>(corners[i].first, corners[i].second, caption,
                                       [this, i] { log += std::to_string(i); });
      probe->add(b);
      buttons.push_back(b);
    }
    std::function<void()> back;
    if (withBack) back = [this] { log += "B"; };
    nav = flx::make<MenuNav>(buttons, back);
    probe->add(nav);
  }
  qhtest::MenuGame game;
  qhtest::FixtureState* probe = nullptr;
  MenuNav* nav = nullptr;
  std::string log;
};

const std::vector<std::pair<double, double>> kColumn{{100, 100}, {100, 130}, {100, 160}};
const std::vector<std::pair<double, double>> kLevelSelect{{370, 270}, {130, 510}, {600, 510}, {370, 550}};
const std::vector<std::pair<double, double>> kTitle{{650, 380}, {650, 420}};

struct MoveCase {
  const char* name;
  std::vector<std::pair<double, double>> corners;
  int from;
  int dx;
  int dy;
  int expected;
};

const MoveCase kMoves[] = {
    {"down a column takes the nearer button", kColumn, 0, 0, 1, 1},
    {"up from the top stays", kColumn, 0, 0, -1, 0},
    {"up from the bottom", kColumn, 2, 0, -1, 1},
    {"sideways in a column stays", kColumn, 1, 1, 0, 1},
    {"straight ahead beats nearer but off to the side", {{100, 100}, {100, 140}, {160, 120}}, 0, 0, 1, 1},
    {"equal scores: the earlier button", {{100, 100}, {140, 140}, {60, 140}}, 0, 0, 1, 1},
    {"level select: down from level 1 reaches Back", kLevelSelect, 0, 0, 1, 3},
    {"level select: left from Back", kLevelSelect, 3, -1, 0, 1},
    {"level select: right from Back", kLevelSelect, 3, 1, 0, 2},
    {"level select: up from level 2", kLevelSelect, 1, 0, -1, 0},
    {"level select: up from level 3", kLevelSelect, 2, 0, -1, 0},
    {"level select: down from Back stays", kLevelSelect, 3, 0, 1, 3},
    {"level select: right from level 2 takes the nearer Back", kLevelSelect, 1, 1, 0, 3},
};

}  // namespace

TEST(MenuNav, MoveTakesTheBestScoredButtonAhead) {
  for (const auto& c : kMoves) {
    SCOPED_TRACE(c.name);
    NavScreen s(c.corners, "");
    s.nav->select(c.from);
    s.nav->move(c.dx, c.dy);
    EXPECT_EQ(s.nav->selected, c.expected);
    for (std::size_t i = 0; i < s.nav->buttons.size(); ++i) {
      EXPECT_EQ(s.nav->buttons[i]->focused, static_cast<int>(i) == c.expected) << i;
    }
  }
}

TEST(MenuNav, FirstButtonStartsFocusedAndShowsTheHighlight) {
  NavScreen s(kTitle, "");
  EXPECT_EQ(s.nav->selected, 0);
  s.game.tg.step();
  EXPECT_EQ(s.nav->buttons[0]->status(), PixelButton::HIGHLIGHT);
  EXPECT_EQ(s.nav->buttons[1]->status(), PixelButton::NORMAL);
  s.nav->select(7);
  EXPECT_EQ(s.nav->selected, 0) << "an index outside the list is ignored";
}

TEST(MenuNav, KeysAndPadMoveConfirmAndGoBack) {
  // Each input goes down and up again; the log shows presses by index and backs as 'B'.
  NavScreen s(kColumn,
              "3 key down S\n4 key up S\n"              // focus 1
              "5 key down DOWN\n6 key up DOWN\n"        // focus 2
              "7 key down W\n8 key up W\n"              // focus 1
              "9 key down SPACE\n10 key up SPACE\n"     // press 1
              "11 key down ESCAPE\n12 key up ESCAPE\n"  // back
              "13 pad connect 0\n"
              "14 pad button down 0 DPAD_UP\n15 pad button up 0 DPAD_UP\n"  // focus 0
              "16 pad button down 0 A\n17 pad button up 0 A\n"              // press 0
              "18 pad axis 0 lefty 0.8\n19 pad axis 0 lefty 0\n"            // focus 1
              "20 pad button down 0 START\n21 pad button up 0 START\n"      // press 1
              "22 pad button down 0 B\n23 pad button up 0 B\n"              // back
              "24 pad button down 0 DPAD_DOWN\n25 pad button up 0 DPAD_DOWN\n"  // focus 2
              "26 key down BACKSPACE\n27 key up BACKSPACE\n"                    // back
              "28 key down ENTER\n29 key up ENTER\n");                          // press 2
  std::vector<int> focus;  // after every frame from 2 on
  while (s.game.tg.game->frame() < 30) {
    s.game.tg.step();
    focus.push_back(s.nav->selected);
  }
  EXPECT_EQ(s.log, "1B01BB2");
  // Frame 3, 5, 7, 14, 18 and 24 move the focus; the rest leave it.
  const std::vector<int> expected{0, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(focus, expected);
}

TEST(MenuNav, ConfirmHeldFromTheLastScreenWaitsForItsRelease) {
  // ENTER is down before the screen's first frame and held until frame 5.
  NavScreen s(kTitle, "1 key down ENTER\n5 key up ENTER\n7 key down ENTER\n8 key up ENTER\n");
  s.game.stepTo(6);
  EXPECT_EQ(s.log, "") << "the press that opened the screen must not act on it";
  EXPECT_FALSE(s.nav->waitForRelease);
  s.game.stepTo(8);
  EXPECT_EQ(s.log, "0");
}

TEST(MenuNav, BackInputsDoNothingWithoutABackAction) {
  NavScreen s(kTitle, "3 key down ESCAPE\n4 key up ESCAPE\n5 key down BACKSPACE\n6 key up BACKSPACE\n", false);
  s.game.stepTo(7);
  EXPECT_EQ(s.log, "");
  EXPECT_EQ(s.nav->selected, 0);
}

TEST(MenuNav, HoveringFocusesAndLeavingKeepsTheFocus) {
  // Over the second button at frame 3, then away at frame 5.
  NavScreen s(kTitle, "3 mouse move 690 430\n5 mouse move 100 100\n");
  s.game.stepTo(4);
  EXPECT_EQ(s.nav->selected, 1);
  EXPECT_EQ(s.nav->buttons[0]->status(), PixelButton::NORMAL);
  EXPECT_EQ(s.nav->buttons[1]->status(), PixelButton::HIGHLIGHT);
  s.game.stepTo(6);
  EXPECT_EQ(s.nav->selected, 1);
  EXPECT_EQ(s.nav->buttons[0]->status(), PixelButton::NORMAL);
  EXPECT_EQ(s.nav->buttons[1]->status(), PixelButton::HIGHLIGHT);
  EXPECT_TRUE(s.nav->buttons[1]->focused);
  EXPECT_FALSE(s.nav->buttons[0]->focused);
}

// Which buttons show the highlight after each frame up to `last`.
std::vector<std::string> highlightsUpTo(NavScreen& s, std::uint64_t last) {
  std::vector<std::string> out;
  while (s.game.tg.game->frame() < last) {
    s.game.tg.step();
    std::string lit;
    for (std::size_t i = 0; i < s.nav->buttons.size(); ++i) {
      if (s.nav->buttons[i]->status() == PixelButton::HIGHLIGHT) lit += std::to_string(i);
    }
    out.push_back(lit);
  }
  return out;
}

TEST(MenuNav, OneHighlightFollowsTheDeviceThatActedLast) {
  // Frame 3 the pointer comes onto button 0 and rests there; 5 the keyboard moves the focus down
  // to 1; 8 ENTER; 10 the pointer moves within button 0 again; 12 it moves onto button 2.
  NavScreen s(kColumn,
              "3 mouse move 140 110\n5 key down DOWN\n6 key up DOWN\n8 key down ENTER\n9 key up ENTER\n"
              "10 mouse move 141 111\n12 mouse move 140 170\n");
  const auto lit = highlightsUpTo(s, 13);
  // Frames 2 to 13: in every one exactly one button is lit, the one the last device chose.
  EXPECT_EQ(lit, (std::vector<std::string>{"0", "0", "0", "1", "1", "1", "1", "1", "0", "0", "2", "2"}));
  EXPECT_EQ(s.log, "1") << "ENTER acts on the highlighted button, not the one under the pointer";
  EXPECT_EQ(s.nav->selected, 2);
}

TEST(MenuNav, AQuickClickPressesTheButtonUnderThePointer) {
  NavScreen s(kColumn, "3 mouse move 140 140\n5 mouse down left\n5 mouse up left\n");
  s.game.stepTo(6);
  EXPECT_EQ(s.log, "1");
  EXPECT_EQ(s.nav->buttons[1]->status(), PixelButton::HIGHLIGHT);
}

TEST(MenuNav, TheScreensMenuIsFoundAmongItsMembers) {
  NavScreen s(kTitle, "3 key down S\n");
  // The buttons update before the navigator, so their looks follow the focus one frame later.
  s.game.stepTo(4);
  EXPECT_EQ(MenuNav::find(*s.probe), s.nav);
  EXPECT_EQ(s.nav->selected, 1);
  EXPECT_EQ(s.nav->buttons[0]->status(), PixelButton::NORMAL);
  EXPECT_FALSE(s.nav->buttons[0]->focused);
  EXPECT_EQ(s.nav->buttons[1]->status(), PixelButton::HIGHLIGHT);
  EXPECT_TRUE(s.nav->buttons[1]->focused);
  const auto* bare = s.game.start<qhtest::FixtureState>();
  EXPECT_EQ(MenuNav::find(*bare), nullptr) << "a screen without a menu has none";
}
