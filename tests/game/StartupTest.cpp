// Start-up: the cursor with its hot spot, the master volume, Controls on preUpdate, the first state.
#include "InitState.h"

#include <gtest/gtest.h>

#include "AssetPaths.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/platform/Platform.h"
#include "ostrel/Controls.h"
#include "support/TestGame.h"

TEST(Startup, InstallsCursorVolumeAndControlsThenSwitchesToTheFirstState) {
  qhtest::TestGame tg;
  flx::G::sound.volume = 0.3;
  InitState init(*tg.game);
  EXPECT_EQ(flx::G::sound.volume, 1);
  EXPECT_EQ(flx::G::signals.preUpdate.size(), 1u);
  EXPECT_EQ(flx::G::mouse.cursorOffsetX(), -7);
  EXPECT_EQ(flx::G::mouse.cursorOffsetY(), -7);
  ASSERT_NE(flx::G::mouse.cursor(), nullptr);
  EXPECT_EQ(flx::G::state(), nullptr) << "the first state arrives with the first frame";
  tg.script("1 mouse move 200 150\n1 pad connect 0\n2 pad button down 0 A\n");
  tg.step();
  ASSERT_NE(flx::G::state(), nullptr);
  EXPECT_EQ(flx::G::state()->className(), "MenuState") << "the game opens on its title screen";
  // The cursor image's pixel (7, 7) is under the pointer.
  const flx::Bitmap pic = flx::platform::readPicture();
  const flx::Bitmap& cursor = *flx::G::mouse.cursor();
  int opaque = 0;
  for (int y = 0; y < cursor.height(); ++y) {
    for (int x = 0; x < cursor.width(); ++x) {
      if (cursor.getPixel(x, y).alpha() != 255) continue;
      ++opaque;
      EXPECT_EQ(pic.getPixel(200 - 7 + x, 150 - 7 + y), cursor.getPixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 0);
  // Controls ran in this frame's preUpdate: a pad button hides the pointer on the next.
  tg.step();
  EXPECT_TRUE(ostrel::Controls::usingGamepad);
  EXPECT_FALSE(flx::G::mouse.visible);
  ostrel::Controls::resetState();
}
