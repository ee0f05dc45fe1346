// Controls driven through real input events: actions, device tracking, the stick aim and its guard.
#include "ostrel/Controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/FixtureState.h"
#include "support/TestGame.h"

using flx::GamepadInputID;
using flx::Key;
using ostrel::Controls;

namespace {
// A game with Controls hooked on preUpdate as start-up does it.
class ControlsGame {
 public:
  explicit ControlsGame(const std::string& script) {
    Controls::resetState();
    tg.script(script);
    flx::G::signals.preUpdate.add(&Controls::update);
    probe = tg.start<qhtest::FixtureState>();
  }
  ~ControlsGame() { Controls::resetState(); }
  qhtest::TestGame tg;
  qhtest::FixtureState* probe = nullptr;
};
}  // namespace

TEST(Controls, DirectionsAnswerToTheGivenKeyAndToDpadAndStick) {
  ControlsGame g(
      "2 key down A\n3 key up A\n"
      "4 pad connect 0\n5 pad button down 0 DPAD_LEFT\n6 pad button up 0 DPAD_LEFT\n"
      "7 pad axis 0 leftx -0.7\n8 pad axis 0 leftx 0\n");
  std::vector<int> leftA, leftArrow;
  g.probe->onUpdate = [&](qhtest::FixtureState&) {
    leftA.push_back(Controls::left(Key::A));
    leftArrow.push_back(Controls::left(Key::LEFT));
  };
  g.tg.step(7);  // frames 2..8
  EXPECT_EQ(leftA, (std::vector<int>{1, 0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(leftArrow, (std::vector<int>{0, 0, 0, 1, 0, 1, 0})) << "the pad steers both, the key only its owner";
}

TEST(Controls, FixedActionsUseTheirKeysAndButtons) {
  ControlsGame g(
      "2 key down SPACE\n3 key up SPACE\n"
      "4 key down ESCAPE\n"                 // held: menu is true on every frame
      "7 key up ESCAPE\n"
      "8 key down K\n9 key up K\n"
      "10 key down F\n11 key up F\n"
      "12 pad connect 0\n13 pad button down 0 RIGHT_SHOULDER\n14 pad button down 0 LEFT_SHOULDER\n"
      "15 pad button down 0 Y\n16 pad button down 0 START\n17 pad button down 0 BACK\n"
      "18 pad button down 0 LEFT_TRIGGER\n");
  std::string seen;
  g.probe->onUpdate = [&](qhtest::FixtureState&) {
    std::string f;
    if (Controls::jump()) f += "j";
    if (Controls::menu()) f += "m";
    if (Controls::suicide()) f += "k";
    if (Controls::toggleDrone()) f += "d";
    if (Controls::nextBow()) f += ">";
    if (Controls::previousBow()) f += "<";
    seen += (f.empty() ? "." : f) + " ";
  };
  g.tg.step(17);  // frames 2..18
  // 2 jump; 4-6 menu held; 8 kill; 10 drone; 13 next; 14 previous; 15 drone (just pressed Y);
  // 16- start held; 17- back held; 18 left trigger jumps.
  EXPECT_EQ(seen, "j . m m m . k . d . . > < d m mk jmk ");
}

TEST(Controls, NumberlessKeyboardCannotSwitchBows) {
  ControlsGame g("2 key down ONE\n2 key down TWO\n2 key down ENTER\n");
  bool any = false;
  g.probe->onUpdate = [&](qhtest::FixtureState&) { any = any || Controls::nextBow() || Controls::previousBow(); };
  g.tg.step();
  EXPECT_FALSE(any);
}

TEST(Controls, FireFollowsTheLeftButtonOrTheRightTrigger) {
  ControlsGame g(
      "2 mouse down left\n4 mouse up left\n"
      "5 pad connect 0\n6 pad axis 0 righttrigger 1\n8 pad axis 0 righttrigger 0\n");
  std::string seen;
  g.probe->onUpdate = [&](qhtest::FixtureState&) {
    seen += Controls::fireJustPressed() ? "P" : Controls::fireJustReleased() ? "R" : ".";
  };
  g.tg.step(7);  // frames 2..8
  EXPECT_EQ(seen, "P.R.P.R");
}

TEST(Controls, DeviceTrackingHidesTheMouseForThePadAndKeyboardOrMouseWin) {
  ControlsGame g(
      "2 pad connect 0\n"
      "3 pad button down 0 A\n"
      "4 key down D\n"
      "5 pad axis 0 lefty 0.5\n"
      "6 mouse move 50 50\n"
      "7 pad button down 0 B\n7 mouse move 60 60\n");
  std::string seen;
  g.probe->onUpdate = [&](qhtest::FixtureState&) {
    seen += Controls::usingGamepad ? "G" : "k";
    EXPECT_EQ(flx::G::mouse.visible, !Controls::usingGamepad);
  };
  g.tg.step(6);  // frames 2..7
  // 3: a button makes it the pad; 4: a key takes it back; 5: a stick push past 0.2; 6: the mouse;
  // 7: a button and a mouse move in one frame: the mouse wins.
  EXPECT_EQ(seen, "kGkGkk");
}

TEST(Controls, KeysWithoutANameTakeTheGameBackFromThePad) {
  // The keypad, punctuation, and a key with no code of its own at all.
  for (const SDL_Keycode k : {SDLK_KP_7, SDLK_LEFTBRACKET, SDLK_SEMICOLON, SDLK_VOLUMEUP}) {
    SCOPED_TRACE(SDL_GetKeyName(k));
    ControlsGame g("2 pad connect 0\n3 pad button down 0 A\n4 pad button up 0 A\n");
    g.tg.step(3);
    ASSERT_TRUE(Controls::usingGamepad);
    ASSERT_FALSE(flx::G::mouse.visible);
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = k;
    SDL_PushEvent(&ev);
    g.tg.step();
    EXPECT_FALSE(Controls::usingGamepad);
    EXPECT_TRUE(flx::G::mouse.visible);
  }
}

TEST(Controls, WithoutAPadTheAimIsTheMouseWorldPosition) {
  ControlsGame g("2 mouse move 300 200\n");
  flx::G::camera.scroll.set(40, 10);
  flx::Point aim;
  g.probe->onUpdate = [&](qhtest::FixtureState&) { aim = Controls::updateAim(0, 0); };
  g.tg.step();
  EXPECT_EQ(aim, flx::Point(340, 210));
  EXPECT_FALSE(Controls::gamepadAim);
  EXPECT_EQ(Controls::lastAimLength, 0) << "no pad: readStickPush is never called";
  EXPECT_EQ(&Controls::updateAim(0, 0), &Controls::aim);
}

TEST(Controls, StickAimSnapsFirstThenTurnsSmoothlyAndTheMouseTakesItBack) {
  ControlsGame g(
      "2 pad connect 0\n"
      "3 pad axis 0 righty 0.9\n"   // straight down: 90 degrees
      "5 pad axis 0 righty 0\n5 pad axis 0 rightx 0.9\n"
      "8 pad axis 0 rightx 0\n"
      "9 mouse move 10 20\n");
  std::vector<double> angles;
  std::vector<flx::Point> aims;
  g.probe->onUpdate = [&](qhtest::FixtureState&) {
    aims.push_back(Controls::updateAim(100, 100));
    angles.push_back(Controls::aimAngle.value_or(-999));
  };
  g.tg.step(8);  // frames 2..9
  EXPECT_EQ(angles[0], -999);
  EXPECT_DOUBLE_EQ(angles[1], 90) << "the first push sets the angle exactly";
  EXPECT_NEAR(aims[1].x, 100, 1e-9);
  EXPECT_NEAR(aims[1].y, 220, 1e-9);
  // Frame 5 drops the stick from 0.9 to 0.9 on the other axis: no release, so it turns, smoothed.
  const double k = 1 - std::exp(-(8 + 22 * std::min(1.0, (0.9 - 0.2) / 0.75)) / 60.0);
  EXPECT_NEAR(angles[3], 90 - 90 * k, 1e-3);  // the pad's 16-bit axes round 0.9 slightly
  EXPECT_LT(angles[4], angles[3]);
  EXPECT_GT(angles[4], 0);
  EXPECT_FALSE(Controls::gamepadAim) << "the mouse moved on frame 9 with the stick let go";
  EXPECT_EQ(aims[7], flx::Point(10, 20));
}

struct PushCase {
  double length;
  double expected;
};
const PushCase kPushCases[] = {
    {0.2, 0},      // at the dead zone: centred
    {0.575, 0.5},  // half way between the two dead zones
    {0.95, 1},
    {1.0, 1},      // capped
};

TEST(Controls, ReadStickPushScalesBetweenTheDeadZones) {
  for (const auto& c : kPushCases) {
    SCOPED_TRACE(c.length);
    Controls::resetState();
    Controls::lastAimLength = c.length;  // no drop from the previous read
    EXPECT_NEAR(Controls::readStickPush(c.length), c.expected, 1e-12);
  }
  Controls::resetState();
}

TEST(Controls, AReleasedStickIsIgnoredForATenthOfASecond) {
  Controls::resetState();
  EXPECT_GT(Controls::readStickPush(0.9), 0);
  // 0.9 -> 0.6 is a drop of 0.3 > 0.25: the guard starts.
  int zeroReads = 0;
  while (Controls::readStickPush(0.6) == 0) ++zeroReads;
  // The drop read, then six more while the 0.1 s guard counts down by 1/60 a read.
  EXPECT_EQ(zeroReads, 7);
  Controls::resetState();
}

TEST(Controls, TurnAimTakesTheShortWayRound) {
  Controls::resetState();
  Controls::turnAim(170, 1);  // first call: exact
  EXPECT_DOUBLE_EQ(*Controls::aimAngle, 170);
  Controls::turnAim(-170, 1);
  const double k = 1 - std::exp(-30.0 / 60.0);
  EXPECT_NEAR(*Controls::aimAngle, 170 + 20 * k, 1e-9) << "through 180, not back through 0";
  Controls::gamepadAim = false;  // mouse aiming in between: the next push snaps again
  Controls::turnAim(45, 0.1);
  EXPECT_DOUBLE_EQ(*Controls::aimAngle, 45);
  Controls::resetState();
}
