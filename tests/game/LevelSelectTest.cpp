// The level select: its buttons over the picture, focus steps, back to the title, into a level.
#include "LevelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetPaths.h"
#include "MenuState.h"
#include "PlayState.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/core/Sprite.h"
#include "game/MenuFixture.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

// Checks the level select's layout and what leaving it does to the menu tune. The first test
// compares the navigator's buttons with a table of places and captions. The other two start the
// title first, because that is what starts the tune, then open the level select in frame 2 and
// play a script. Going back must leave the tune running, while entering a level must stop it and
// let the level start it again, which the sound log shows.
TEST(LevelSelect, PictureBehindFourButtonsWithLevelOneFocused) {
  qhtest::MenuGame game;
  LevelSelect* s = game.start<LevelSelect>();
  ASSERT_NE(s->backgroundImage, nullptr);
  EXPECT_EQ(s->members().front(), s->backgroundImage);
  EXPECT_EQ(s->backgroundImage->graphic()->width(), 800);
  struct Placed {
    const ui::PixelButton* button;
    double x, y;
    const char* caption;
  };
  // The rows follow the navigator's own button order, since the loop below compares them index by
  // index.
  const Placed placed[] = {{s->level1Button, 370, 270, "Enter"},
                           {s->level2Button, 130, 510, "Enter"},
                           {s->level3Button, 600, 510, "Enter"},
                           {s->backButton, 370, 550, "Back"}};
  const ui::MenuNav* nav = ui::MenuNav::find(*flx::G::state());
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->buttons.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nav->buttons[i], placed[i].button);
    EXPECT_EQ(placed[i].button->x, placed[i].x);
    EXPECT_EQ(placed[i].button->y, placed[i].y);
    EXPECT_EQ(placed[i].button->label->text, placed[i].caption);
  }
  EXPECT_TRUE(s->level1Button->focused);
}

TEST(LevelSelect, BackKeepsTheMusicPlaying) {
  // In the second script DOWN goes from level 1 to Back, which lies straight below it, and ENTER
  // then presses it.
  const char* scripts[] = {
      "3 key down ESCAPE\n4 key up ESCAPE\n",
      "3 key down DOWN\n4 key up DOWN\n5 key down ENTER\n6 key up ENTER\n",
      "2 pad connect 0\n3 pad button down 0 B\n4 pad button up 0 B\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    qhtest::MenuGame game(script);
    game.start<MenuState>();  // starts the tune
    game.start<LevelSelect>();
    game.stepTo(9);
    EXPECT_EQ(game.stateName(), "MenuState");
    ASSERT_NE(flx::G::sound.music, nullptr);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_EQ(flx::G::sound.log().size(), 1u) << "the title found the tune playing";
  }
}

// One way into a level: the inputs to play and the number PlayState::levelOn must hold afterwards.
struct Entry {
  const char* name;
  const char* script;
  int level;
};

// In the last script S moves from level 1 down to Back, D moves from there right to level 3, and
// pad A presses it.
const Entry kEntries[] = {
    {"ENTER on level 1", "4 key down ENTER\n5 key up ENTER\n", 1},
    {"click on level 2", "4 mouse move 170 520\n5 mouse down left\n6 mouse up left\n", 2},
    {"down, right, pad A: level 3",
     "3 pad connect 0\n4 key down S\n5 key up S\n6 key down D\n7 key up D\n8 pad button down 0 A\n", 3},
};

TEST(LevelSelect, EnteringALevelStopsTheTuneAndTheLevelStartsItAgain) {
  for (const auto& c : kEntries) {
    SCOPED_TRACE(c.name);
    qhtest::MenuGame game(c.script);
    game.start<MenuState>();
    game.start<LevelSelect>();  // frame 2
    int stoppedAt = 0;
    // The loop ends once the level is up. Frame 12 is the limit, so a script that leads nowhere
    // fails at the assertion below and does not loop forever.
    while (game.tg.game->frame() < 12 && game.stateName() != "PlayState") {
      game.tg.step();
      // 0 stands for "not stopped yet", so the first frame found silent is the one that is kept.
      if (stoppedAt == 0 && !flx::G::sound.music->playing()) stoppedAt = static_cast<int>(game.tg.game->frame());
    }
    ASSERT_EQ(game.stateName(), "PlayState");
    EXPECT_EQ(PlayState::levelOn, c.level);
    EXPECT_GT(stoppedAt, 0) << "the tune stops in the frame the level is chosen";
    std::vector<flx::SoundFrontEnd::LogEntry> music;
    for (const auto& e : flx::G::sound.log()) {
      if (e.music) music.push_back(e);
    }
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music.front().volume, 1);
    const auto& restart = music.back();
    EXPECT_EQ(restart.path, AssetPaths::menu__mp3);
    EXPECT_EQ(restart.volume, 0.6) << "from the beginning at the level's volume";
    // The level starts the tune one frame after the stop: if the silence is first seen after frame
    // 5, the restart must be logged in frame 6.
    EXPECT_EQ(restart.frame, static_cast<std::uint64_t>(stoppedAt + 1));
  }
}
