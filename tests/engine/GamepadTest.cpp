// Gamepad IDs, triggers, digital sticks, dead zones and hot-plugging through SDL virtual pads.
#include "engine/input/GamepadManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FixtureState.h"
#include "support/TestGame.h"

using flx::GamepadInputID;

namespace {
// Plays scripted SDL virtual pads into a headless game and checks what flx::G::gamepads reports
// frame by frame. Each test hands a script to TestGame, starts a FixtureState and then sets its
// onUpdate hook, which reads the manager during the later frames. start() uses up frame 1, so the
// scripts begin at frame 2 and the first step plays that frame. The hooks record into locals,
// which are compared once the steps are done.
struct ButtonCase {
  const char* name;
  GamepadInputID id;
};
// Every physical button by its script name, and the ID that must answer for it.
const ButtonCase kButtons[] = {
    {"A", GamepadInputID::A},
    {"B", GamepadInputID::B},
    {"X", GamepadInputID::X},
    {"Y", GamepadInputID::Y},
    {"BACK", GamepadInputID::BACK},
    {"START", GamepadInputID::START},
    {"LEFT_SHOULDER", GamepadInputID::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", GamepadInputID::RIGHT_SHOULDER},
    {"DPAD_UP", GamepadInputID::DPAD_UP},
    {"DPAD_DOWN", GamepadInputID::DPAD_DOWN},
    {"DPAD_LEFT", GamepadInputID::DPAD_LEFT},
    {"DPAD_RIGHT", GamepadInputID::DPAD_RIGHT},
    {"LEFT_TRIGGER", GamepadInputID::LEFT_TRIGGER},
    {"RIGHT_TRIGGER", GamepadInputID::RIGHT_TRIGGER},
    {"LEFT_STICK_DIGITAL_LEFT", GamepadInputID::LEFT_STICK_DIGITAL_LEFT},
    {"LEFT_STICK_DIGITAL_UP", GamepadInputID::LEFT_STICK_DIGITAL_UP},
};
}  // namespace

// Uses a new game per button, so nothing held in one case reaches the next. Down on frame 3 and up
// on frame 5 gives one just-pressed frame (3), two pressed frames (3 and 4) and one release frame
// (5): a button no longer counts as pressed on the frame it goes up.
TEST(Gamepad, EveryButtonArrivesUnderItsOwnIdThroughAVirtualPad) {
  for (const auto& c : kButtons) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg;
    tg.script(std::string("2 pad connect 0\n3 pad button down 0 ") + c.name + "\n5 pad button up 0 " + c.name + "\n");
    auto* probe = tg.start<qhtest::FixtureState>();
    int justPressedFrames = 0, pressedFrames = 0, releasedFrames = 0, otherFrames = 0;
    probe->onUpdate = [&](qhtest::FixtureState&) {
      const auto& g = flx::G::gamepads;
      justPressedFrames += g.anyJustPressed(c.id);
      pressedFrames += g.anyPressed(c.id);
      releasedFrames += g.anyJustReleased(c.id);
      for (const auto& other : kButtons) {
        // The digital stick and trigger IDs are derived from axes; only compare separate controls.
        if (other.id != c.id && g.anyPressed(other.id)) ++otherFrames;
      }
    };
    tg.step(5);  // frames 2..6
    EXPECT_EQ(justPressedFrames, 1);
    EXPECT_EQ(pressedFrames, 2);
    EXPECT_EQ(releasedFrames, 1);
    EXPECT_EQ(otherFrames, 0);
  }
}

TEST(Gamepad, AcceptAndCancelAreTheSouthAndEastButtons) {
  qhtest::TestGame tg;
  tg.script("2 pad connect 0\n3 pad button down 0 A\n3 pad button down 0 B\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  bool accept = false, cancel = false, any = false;
  // Plain assignment keeps only the last frame's answers, so the steps must end on frame 3, the
  // frame of the press; one step more would overwrite them.
  probe->onUpdate = [&](qhtest::FixtureState&) {
    accept = flx::G::gamepads.anyJustPressed(GamepadInputID::ACCEPT);
    cancel = flx::G::gamepads.anyJustPressed(GamepadInputID::CANCEL);
    any = flx::G::gamepads.anyJustPressed(GamepadInputID::ANY);
  };
  tg.step(2);
  EXPECT_TRUE(accept);
  EXPECT_TRUE(cancel);
  EXPECT_TRUE(any);
}

struct AxisCase {
  double value;
  bool triggerDown;   // right trigger pressed at this travel
  bool digitalRight;  // left stick x at this value counts as LEFT_STICK_DIGITAL_RIGHT
};
// 0.49 and 0.51 sit on either side of half travel, so a threshold moved by more than 0.01 fails a
// case; 1.0 covers the end of the range.
const AxisCase kAxisCases[] = {
    {0.49, false, false},
    {0.51, true, true},
    {1.0, true, true},
};

TEST(Gamepad, TriggersAndDigitalSticksSwitchAtHalfTravel) {
  for (const auto& c : kAxisCases) {
    SCOPED_TRACE(c.value);
    qhtest::TestGame tg;
    tg.script("2 pad connect 0\n3 pad axis 0 righttrigger " + std::to_string(c.value) + "\n3 pad axis 0 leftx " +
              std::to_string(c.value) + "\n");
    auto* probe = tg.start<qhtest::FixtureState>();
    bool trigger = false, digital = false;
    probe->onUpdate = [&](qhtest::FixtureState&) {
      trigger = flx::G::gamepads.anyPressed(GamepadInputID::RIGHT_TRIGGER);
      digital = flx::G::gamepads.anyPressed(GamepadInputID::LEFT_STICK_DIGITAL_RIGHT);
    };
    tg.step(2);
    EXPECT_EQ(trigger, c.triggerDown);
    EXPECT_EQ(digital, c.digitalRight);
  }
}

TEST(Gamepad, CircularDeadZoneZeroesOnlyShortVectors) {
  qhtest::TestGame tg;
  tg.script("2 pad connect 0\n3 pad axis 0 rightx 0.1\n3 pad axis 0 righty 0.1\n"
            "4 pad axis 0 rightx 0.12\n4 pad axis 0 righty -0.12\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  std::vector<flx::Point> circular, independent;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    flx::Gamepad* pad = flx::G::gamepads.getByID(0);
    if (!pad) return;
    // Both modes are read from the same pad in the same frame. getAnalogAxes() applies the mode
    // set at the time of the call, so the input is identical and only the filter differs.
    pad->deadZoneMode = flx::GamepadDeadZoneMode::CIRCULAR;
    circular.push_back(pad->getAnalogAxes(GamepadInputID::RIGHT_ANALOG_STICK));
    pad->deadZoneMode = flx::GamepadDeadZoneMode::INDEPENDENT_AXES;
    independent.push_back(pad->getAnalogAxes(GamepadInputID::RIGHT_ANALOG_STICK));
  };
  tg.step(3);  // frames 2, 3, 4
  // The hook returns early without a pad, so this also shows the pad was there on all three
  // frames. It must come before the indexing below.
  ASSERT_EQ(circular.size(), 3u);
  // (0.1, 0.1) has length 0.141 < 0.15: zeroed in both modes.
  EXPECT_EQ(circular[1], flx::Point(0, 0));
  // (0.12, -0.12) has length 0.17: kept whole by the circular mode, zeroed axis by axis otherwise.
  EXPECT_NEAR(circular[2].x, 0.12, 1e-3);
  EXPECT_NEAR(circular[2].y, -0.12, 1e-3);
  EXPECT_EQ(independent[2], flx::Point(0, 0));
}

// Entries 0 to 5 are frames 2 to 7. Connecting two pads makes neither of them the last active one;
// the X press gives pad 1 on frame 3 and the Y press pad 0 on frame 5. Unplugging pad 0 on frame 7
// clears the pointer instead of falling back to pad 1, although that pad is still counted.
TEST(Gamepad, LastActiveAndHotPlugging) {
  qhtest::TestGame tg;
  tg.script("2 pad connect 0\n2 pad connect 1\n3 pad button down 1 X\n5 pad button down 0 Y\n7 pad disconnect 0\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  std::vector<int> lastActive, count;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    auto* last = flx::G::gamepads.lastActive;
    lastActive.push_back(last ? last->id : -1);
    count.push_back(flx::G::gamepads.numActiveGamepads());
  };
  int connected = 0, disconnected = 0;
  flx::G::gamepads.deviceConnected.add([&](flx::Gamepad*) { ++connected; });
  flx::G::gamepads.deviceDisconnected.add([&](flx::Gamepad*) { ++disconnected; });
  tg.step(6);  // frames 2..7
  EXPECT_EQ(connected, 2);
  EXPECT_EQ(disconnected, 1);
  EXPECT_EQ(count, (std::vector<int>{2, 2, 2, 2, 2, 1}));
  EXPECT_EQ(lastActive, (std::vector<int>{-1, 1, 1, 0, 0, -1}));
  // The listeners capture locals by reference, and tg, declared earlier, is destroyed after those
  // locals, so the listeners are removed before the counters go out of scope.
  flx::G::gamepads.deviceConnected.removeAll();
  flx::G::gamepads.deviceDisconnected.removeAll();
}

// A pad unplugged while a button is down: that frame sees the release, and nothing stays held.
TEST(Gamepad, UnpluggedPadLetsGoOfWhatItHeld) {
  for (const auto& c : kButtons) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg;
    tg.script(std::string("2 pad connect 0\n3 pad button down 0 ") + c.name + "\n6 pad disconnect 0\n");
    auto* probe = tg.start<qhtest::FixtureState>();
    std::vector<bool> pressed, released;
    probe->onUpdate = [&](qhtest::FixtureState&) {
      pressed.push_back(flx::G::gamepads.anyPressed(c.id));
      released.push_back(flx::G::gamepads.anyJustReleased(c.id));
    };
    tg.step(6);  // frames 2..7
    // Down on frame 3 and unplugged on frame 6 with no button-up line: pressed for frames 3 to 5,
    // released on 6 alone, quiet on 7.
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, false, true, false}));
  }
}
