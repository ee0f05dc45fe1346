// The engine button under real mouse events: statuses, the events, clicks, the caption and frames.
#include "engine/ui/TypedButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/gfx/BitmapCache.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace {

using flx::ButtonBase;

// Inherits the base constructors, so the rig can pass a position and a click callback directly.
class SpriteButton final : public flx::TypedButton<flx::Sprite> {
 public:
  using TypedButton::TypedButton;
};

// One button at (100, 100), 80 x 20, on a four-frame sheet, recording every event it fires.
struct ButtonRig {
  // Starting the game uses up frame 1, so the first step in run() is script frame 2. The callbacks
  // capture this, so a rig must stay where it was built.
  explicit ButtonRig(const std::string& script) {
    tg.script(script);
    probe = tg.start<qhtest::FixtureState>();
    button = flx::make<SpriteButton>(100, 100, [this] { events += "U"; });
    // 320 / 80 gives four frames, one for each status from 0 to 3.
    button->loadBitmap(flx::G::bitmap.create(320, 20, flx::Color::WHITE, true), true, 80, 20);
    button->onDown.callback = [this] { events += "D"; };
    button->onOver.callback = [this] { events += "V"; };
    button->onOut.callback = [this] { events += "O"; };
    button->label = flx::make<flx::Sprite>();
    button->label->makeGraphic(10, 4);
    probe->add(button);
  }
  // The status after each of the next n frames.
  std::vector<int> run(int n) {
    // The status is sampled once a step, so a press and release inside one frame shows up only in
    // the events string.
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      tg.step();
      seen.push_back(button->status());
    }
    return seen;
  }
  qhtest::TestGame tg;
  qhtest::FixtureState* probe = nullptr;
  SpriteButton* button = nullptr;
  // One letter per callback in firing order: V over, D down, U click, O out.
  std::string events;
};

// The statuses need six entries, one for each frame from 2 to 7, because the whole vector is
// compared.
struct MouseCase {
  const char* name;
  const char* script;  // frames 2..7
  std::vector<int> statuses;
  const char* events;
};

// In the first case the move on frame 2 gives status 1 and V, the press on frame 4 gives 2 and D,
// the release on frame 5 gives 1 and U, and leaving on frame 6 gives 0 and O. A pointer dragged
// back with the mouse still held gives 1, not 2, and its release adds no U.
const MouseCase kMouseCases[] = {
    {"hover, click, leave",
     "2 mouse move 120 110\n4 mouse down left\n5 mouse up left\n6 mouse move 300 300\n",
     {1, 1, 2, 1, 0, 0}, "VDUO"},
    {"pressed elsewhere, released over it: no click",
     "2 mouse move 10 10\n2 mouse down left\n3 mouse move 120 110\n4 mouse up left\n",
     {0, 1, 1, 1, 1, 1}, "V"},
    {"pressed on it, dragged off and back, released: no click",
     "2 mouse move 120 110\n3 mouse down left\n4 mouse move 300 300\n5 mouse move 120 110\n6 mouse up left\n",
     {1, 2, 0, 1, 1, 1}, "VDOV"},
    {"down and up within one frame: the press and then the click",
     "2 mouse move 120 110\n4 mouse down left\n4 mouse up left\n", {1, 1, 1, 1, 1, 1}, "VDU"},
    {"let go and pressed again within one frame: pressed, no click",
     "2 mouse move 120 110\n3 mouse down left\n5 mouse up left\n5 mouse down left\n", {1, 2, 2, 2, 2, 2}, "VDD"},
    {"pressed on it, let go while the window was away: up again on its return, no click",
     "2 mouse move 120 110\n3 mouse down left\n4 window focus lost\n5 mouse up left\n6 window focus gained\n",
     {1, 2, 2, 2, 1, 1}, "VD"},
    {"the right edge and the bottom are outside",
     "2 mouse move 180 110\n3 mouse move 179 119\n4 mouse move 120 120\n", {0, 1, 0, 0, 0, 0}, "VO"},
};

}  // namespace

TEST(Button, MouseMovesTheStatusAndFiresTheEvents) {
  for (const auto& c : kMouseCases) {
    SCOPED_TRACE(c.name);
    ButtonRig rig(c.script);
    EXPECT_EQ(rig.run(6), c.statuses);
    EXPECT_EQ(rig.events, c.events);
  }
}

// The script hovers, presses and releases, yet the status stays 3 and no callback runs.
TEST(Button, DisabledIgnoresTheMouse) {
  ButtonRig rig("2 mouse move 120 110\n3 mouse down left\n4 mouse up left\n");
  rig.button->setStatus(ButtonBase::DISABLED);
  EXPECT_EQ(rig.run(3), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(rig.events, "");
}

// Frame 2 hovers and frame 3 presses. The caption then sits at 100 + 5 and 100 + 7, and its alpha
// is the button's times the status's: 0.8 * 0.25 = 0.2.
TEST(Button, SheetFrameAndCaptionFollowTheStatus) {
  ButtonRig rig("2 mouse move 120 110\n3 mouse down left\n");
  rig.button->labelOffsets[ButtonBase::PRESSED].set(5, 7);
  rig.button->labelAlphas[ButtonBase::PRESSED] = 0.25;
  rig.button->alpha = 0.8;
  rig.run(2);
  EXPECT_EQ(rig.button->status(), ButtonBase::PRESSED);
  EXPECT_EQ(rig.button->animation.frameIndex, ButtonBase::PRESSED);
  EXPECT_DOUBLE_EQ(rig.button->label->x, 105);
  EXPECT_DOUBLE_EQ(rig.button->label->y, 107);
  EXPECT_DOUBLE_EQ(rig.button->label->alpha, 0.2);
}

TEST(Button, ScrolledCameraFindsTheFixedButtonOnScreen) {
  // A button that ignores the scroll is hit where it is drawn, not where the world point is.
  ButtonRig rig("2 mouse move 120 110\n");
  // With this scroll the pointer's world x is 620, well outside the button's 100 to 179, so only a
  // screen-space test can highlight it.
  flx::G::camera.scroll.set(500, 0);
  rig.button->scrollFactor.set(0, 0);
  rig.run(1);
  EXPECT_EQ(rig.button->status(), ButtonBase::HIGHLIGHT);
}
