// The title screen: its arrow field, buttons and focus, its music rule, and where it leads.
#include "MenuState.h"

#include <gtest/gtest.h>

#include <string>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/fx/Emitter.h"
#include "game/MenuFixture.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

namespace {

// Counts the log entries flagged as music, so a second start within one game gives 2. The tests
// expect 1 from a new MenuGame, so they count on the log starting empty with it.
int musicStarts() {
  int n = 0;
  for (const auto& e : flx::G::sound.log()) n += e.music ? 1 : 0;
  return n;
}

}  // namespace

TEST(MenuState, ArrowFieldLaunchesAboutTenSpinningArrowsASecondAnywhere) {
  qhtest::MenuGame game;
  MenuState* menu = game.start<MenuState>();
  ASSERT_NE(menu->emitter, nullptr);
  EXPECT_EQ(menu->emitter->length(), 100);
  EXPECT_EQ(menu->emitter->width, 800);
  EXPECT_EQ(menu->emitter->height, 600);
  ASSERT_EQ(menu->members().front(), menu->emitter) << "the arrows are drawn behind everything";
  // About one second at 60 frames a second. At ten launches a second that makes about 10 arrows,
  // and the 9 to 11 accepted below leave one either way for where the first launch falls.
  game.stepTo(61);
  int flying = 0;
  for (int i = 0; i < menu->emitter->length(); ++i) {
    const flx::Particle* p = menu->emitter->at(i);
    // The emitter's length is its pool of 100, not the number in flight, so slots that are empty
    // or hold an arrow not launched must be skipped.
    if (p == nullptr || !p->exists) continue;
    ++flying;
    EXPECT_GE(p->angularVelocity, 50);
    EXPECT_LT(p->angularVelocity, 400);
    EXPECT_NE(p->angle, 0) << "it spins";
    EXPECT_EQ(p->graphic()->width(), 16) << "the arrow image";
  }
  EXPECT_GE(flying, 9);
  EXPECT_LE(flying, 11);
}

TEST(MenuState, StartsTheMenuTuneOnlyWhenNoMusicPlays) {
  qhtest::MenuGame game;
  game.start<MenuState>();
  ASSERT_NE(flx::G::sound.music, nullptr);
  EXPECT_TRUE(flx::G::sound.music->playing());
  EXPECT_EQ(flx::G::sound.music->path(), AssetPaths::menu__mp3);
  EXPECT_EQ(flx::G::sound.music->volume, 1);
  EXPECT_TRUE(flx::G::sound.music->looped);
  EXPECT_EQ(musicStarts(), 1);

  // Coming back while it plays: it goes on, from where it was, at the volume it has.
  flx::G::sound.music->volume = 0.6;
  // Half a second of play puts the tune's time well above 0, so a restart would fail the time
  // check below even if the volume were kept.
  game.tg.step(30);
  const double playedFor = flx::G::sound.music->time();
  game.start<MenuState>();
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(flx::G::sound.music->volume, 0.6);
  EXPECT_GE(flx::G::sound.music->time(), playedFor);

  // Stopped elsewhere (a level): the title starts it again from the beginning at volume 1.
  flx::G::sound.music->stop();
  game.start<MenuState>();
  EXPECT_EQ(musicStarts(), 2);
  EXPECT_EQ(flx::G::sound.music->volume, 1);
  // Not exactly 0, since the tune may already have played during the frames start() runs; 0.05 s
  // is three frames.
  EXPECT_LT(flx::G::sound.music->time(), 0.05);
}

TEST(MenuState, OpensWithStartGameFocusedAndEscapeDoesNothing) {
  qhtest::MenuGame game("3 key down ESCAPE\n4 key up ESCAPE\n5 key down BACKSPACE\n6 key up BACKSPACE\n");
  game.start<MenuState>();
  const ui::MenuNav* nav = ui::MenuNav::find(*flx::G::state());
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->buttons.size(), 2u);
  EXPECT_EQ(nav->buttons[0]->label->text, "Start Game");
  EXPECT_EQ(nav->buttons[0]->x, 650);
  EXPECT_EQ(nav->buttons[0]->y, 380);
  EXPECT_EQ(nav->buttons[1]->label->text, "Instructions");
  EXPECT_EQ(nav->buttons[1]->y, 420);
  EXPECT_EQ(nav->selected, 0);
  game.stepTo(10);
  EXPECT_EQ(game.stateName(), "MenuState");
  // The one switch is start()'s own. The count also catches a key that leaves the menu and comes
  // back to a fresh MenuState, which the name alone would miss.
  EXPECT_EQ(game.tg.game->switchCount(), 1u);
}

struct Exit {
  const char* name;
  const char* script;
  const char* state;
};

// Script lines begin with the frame they act on. The click at (700, 430) lands on Instructions,
// whose corner is at (650, 420). The quick click presses and releases within frame 4, so a button
// that compares only the state at the end of a frame would miss it.
const Exit kExits[] = {
    {"ENTER on Start Game", "3 key down ENTER\n4 key up ENTER\n", "LevelSelect"},
    {"down then SPACE", "3 key down DOWN\n4 key up DOWN\n5 key down SPACE\n6 key up SPACE\n", "HelpState"},
    {"click on Instructions", "3 mouse move 700 430\n4 mouse down left\n5 mouse up left\n", "HelpState"},
    {"pad A on Start Game", "2 pad connect 0\n3 pad button down 0 A\n4 pad button up 0 A\n", "LevelSelect"},
    {"a quick click on Instructions", "3 mouse move 700 430\n4 mouse down left\n4 mouse up left\n", "HelpState"},
    {"Alt+Enter is fullscreen, not Start Game", "3 key down ALT\n4 key down ENTER\n5 key up ENTER\n6 key up ALT\n",
     "MenuState"},
};

TEST(MenuState, ButtonsLeadToLevelSelectAndHelp) {
  for (const auto& c : kExits) {
    SCOPED_TRACE(c.name);
    qhtest::MenuGame game(c.script);
    game.start<MenuState>();
    // The last scripted event falls on frame 6, which leaves two frames for the switch to happen.
    game.stepTo(8);
    EXPECT_EQ(game.stateName(), c.state);
    EXPECT_TRUE(flx::G::sound.music->playing()) << "the tune plays on into the next menu";
    EXPECT_EQ(musicStarts(), 1);
  }
}
