// Key edges from real SDL key events, fed through the script player.
#include "engine/input/Keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace {
// Checks how key events turn into pressed, just-pressed and just-released answers. The first two
// tests script key events into a headless game and read flx::G::keys in the fixture's onUpdate
// hook; start() uses up frame 1, so the events begin at frame 2. The last test drives a Keyboard
// of its own, calling beginFrame() by hand to mark each new frame.
struct SeenKeys {
  bool pressed, justPressed, justReleased, any;
};
}  // namespace

TEST(Keyboard, EdgesLastOneFrameAndPressedCoversTheHold) {
  qhtest::TestGame tg;
  tg.script("2 key down D\n4 key up D\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  std::vector<SeenKeys> seen;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    const auto& k = flx::G::keys;
    seen.push_back({k.pressed(flx::Key::D), k.justPressed(flx::Key::D), k.justReleased(flx::Key::D),
                    k.justPressed(flx::Key::ANY)});
  };
  tg.step(4);  // frames 2..5
  ASSERT_EQ(seen.size(), 4u);
  // ANY is asked for as an edge, so it is false on frame 3 although D is still held.
  const SeenKeys expected[] = {
      {true, true, false, true},    // 2: down
      {true, false, false, false},  // 3: held
      {false, false, true, false},  // 4: up
      {false, false, false, false}, // 5
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 2);
    EXPECT_EQ(seen[i].pressed, expected[i].pressed);
    EXPECT_EQ(seen[i].justPressed, expected[i].justPressed);
    EXPECT_EQ(seen[i].justReleased, expected[i].justReleased);
    EXPECT_EQ(seen[i].any, expected[i].any);
  }
}

// Unlike a release in a later frame, one in the same frame as the press leaves pressed() true
// until the frame ends, so code that polls it does not miss the tap.
TEST(Keyboard, TapWithinOneFrameIsStillSeen) {
  qhtest::TestGame tg;
  tg.script("2 key down SPACE\n2 key up SPACE\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  bool pressed = false, justPressed = false, justReleased = false;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    pressed = flx::G::keys.pressed(flx::Key::SPACE);
    justPressed = flx::G::keys.justPressed(flx::Key::SPACE);
    justReleased = flx::G::keys.justReleased(flx::Key::SPACE);
  };
  tg.step();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(justPressed);
  EXPECT_TRUE(justReleased);
}

TEST(Keyboard, ListsAndCodesFollowTheBrowserNumbers) {
  EXPECT_EQ(static_cast<int>(flx::Key::A), 65);
  EXPECT_EQ(static_cast<int>(flx::Key::Z), 90);
  EXPECT_EQ(static_cast<int>(flx::Key::FOUR), 52);
  EXPECT_EQ(static_cast<int>(flx::Key::ENTER), 13);
  EXPECT_EQ(static_cast<int>(flx::Key::DOWN), 40);
  flx::Keyboard k;
  k.beginFrame();
  k.onKeyDown(flx::Key::W);
  EXPECT_TRUE(k.anyPressed({flx::Key::A, flx::Key::W}));
  EXPECT_FALSE(k.anyPressed({}));
  EXPECT_TRUE(k.anyJustPressed({flx::Key::W}));
  k.onKeyDown(flx::Key::W);  // a repeat is not a new press
  k.beginFrame();
  k.onKeyDown(flx::Key::W);
  EXPECT_FALSE(k.justPressed(flx::Key::W));
  // W has had no key up, so the false below comes from enabled alone.
  k.enabled = false;
  EXPECT_FALSE(k.pressed(flx::Key::W));
}
