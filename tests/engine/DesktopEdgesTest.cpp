// The platform at the desktop's edges, through real SDL events: keys without a name, the pointer
// after a resize and in the letterbox, focus holding the loop, the fullscreen keys, controller
// mappings from the environment, and the catch-up of the real-time loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "support/Env.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace {

using flx::Key;

void pushKey(SDL_Keycode sym, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = sym;
  SDL_PushEvent(&ev);
}

TEST(DesktopEdges, KeysWithoutANameStillCountAsAnyKey) {
  const SDL_Keycode keys[] = {SDLK_KP_5, SDLK_KP_0, SDLK_SEMICOLON, SDLK_LEFTBRACKET, SDLK_QUOTE, SDLK_AUDIONEXT};
  qhtest::TestGame tg;
  tg.start<qhtest::FixtureState>();
  for (SDL_Keycode k : keys) {
    SCOPED_TRACE(SDL_GetKeyName(k));
    pushKey(k, true);
    tg.step();
    EXPECT_TRUE(flx::G::keys.justPressed(Key::ANY));
    EXPECT_TRUE(flx::G::keys.pressed(Key::ANY));
    pushKey(k, false);
    tg.step();
    EXPECT_TRUE(flx::G::keys.justReleased(Key::ANY));
    EXPECT_FALSE(flx::G::keys.pressed(Key::ANY));
  }
}

struct ResizeCase {
  const char* name;
  int width;
  int height;
  int x;  // where the resting pointer (window 400, 300) is in the picture after the resize
  int y;
};

const ResizeCase kResizes[] = {
    {"twice the size: the same window point is a quarter in", 1600, 1200, 200, 150},
    {"wider: bars left and right, the point is the picture's left edge", 1600, 600, 0, 300},
    {"taller: bars above and below", 800, 1200, 400, 0},
    {"in the left bar: outside the picture, not pinned to its edge", 2000, 600, -200, 300},
    {"smaller: the point lies past the picture's corner", 400, 300, 801, 601},
};

TEST(DesktopEdges, PointerFollowsAResizeAtOnceAndLeavesThePictureInTheBars) {
  for (const auto& c : kResizes) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg;
    tg.script("2 mouse move 400 300\n4 window resize " + std::to_string(c.width) + " " + std::to_string(c.height) +
              "\n6 mouse move 10 20\n");
    tg.start<qhtest::FixtureState>();
    tg.step(2);
    ASSERT_EQ(flx::G::mouse.screenX, 400);
    tg.step();  // frame 4: the resize, no mouse event
    EXPECT_EQ(flx::G::mouse.screenX, c.x);
    EXPECT_EQ(flx::G::mouse.screenY, c.y);
    EXPECT_TRUE(flx::G::mouse.justMoved());
    int w = 0;
    int h = 0;
    flx::platform::windowSize(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // A later move goes through the new letterbox and lands on the picture pixel it names.
    tg.step(2);
    if (c.width >= 800) {
      EXPECT_EQ(flx::G::mouse.screenX, 10);
      EXPECT_EQ(flx::G::mouse.screenY, 20);
    }
  }
}

TEST(DesktopEdges, LostFocusHoldsTheLoopPausesSoundAndIgnoresThePad) {
  flx::log::setEcho(false);
  qhtest::TestGame tg;
  // Focus goes at frame 5 and comes back at 20. While away, A is tapped (ignored) and B goes
  // down and stays down (it counts from the frame focus returns).
  tg.script(
      "2 pad connect 0\n5 window focus lost\n8 pad button down 0 A\n9 pad button up 0 A\n"
      "10 pad button down 0 B\n20 window focus gained\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  std::vector<std::uint64_t> updated;
  bool sawA = false;
  std::uint64_t bFrom = 0;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    updated.push_back(tg.game->frame());
    if (flx::G::gamepads.anyPressed(flx::GamepadInputID::A)) sawA = true;
    if (flx::G::gamepads.anyJustPressed(flx::GamepadInputID::B)) bFrom = tg.game->frame();
  };
  namespace audio = flx::platform::audio;
  const int tune = audio::play(audio::load(qhtest::repoRoot() + "/assets/sounds/menu.mp3").id, true, 1, 0);
  ASSERT_GE(tune, 0);
  tg.step(3);  // to frame 4
  ASSERT_EQ(flx::platform::audio::pausedChannels(), 0);
  const auto drawsBefore = tg.game->draws();
  tg.step();  // frame 5: focus lost
  EXPECT_TRUE(flx::platform::held());
  tg.step(14);  // frames 6-19
  EXPECT_TRUE(flx::platform::held());
  EXPECT_GT(flx::platform::audio::pausedChannels(), 0);
  EXPECT_EQ(tg.game->draws(), drawsBefore);
  tg.step(3);  // frames 20-22
  EXPECT_FALSE(flx::platform::held());
  EXPECT_EQ(flx::platform::audio::pausedChannels(), 0);
  EXPECT_EQ(updated, (std::vector<std::uint64_t>{2, 3, 4, 20, 21, 22}));
  EXPECT_FALSE(sawA);
  EXPECT_EQ(bFrom, 20u);
  audio::stop(tune);
  flx::log::setEcho(true);
}

// What a key or the left mouse button did around a hold (focus lost at frame 5, back at 20), and
// what the game sees of it on the frame the window is back.
struct AwayCase {
  const char* name;
  const char* script;  // X stands for the input: "key down D" / "mouse down left" and so on
  bool down;
  bool justPressed;
  bool justReleased;
};

const AwayCase kAwayCases[] = {
    {"held into the hold, let go while away: up, released on the return", "2 X down\n8 X up\n", false, false, true},
    {"let go in the frame the focus went", "2 X down\n5 X up\n", false, false, true},
    {"held all the way through: still down, no edge", "2 X down\n", true, false, false},
    {"pressed while away and still down: pressed on the return", "8 X down\n", true, true, false},
    {"pressed and let go while away: nothing", "8 X down\n9 X up\n", false, false, false},
};

struct AwayInput {
  const char* name;
  const char* down;  // the script's words for it
  const char* up;
  bool (*isDown)();
  bool (*wentDown)();
  bool (*wentUp)();
};

const AwayInput kAwayInputs[] = {
    {"key D", "key down D", "key up D", [] { return flx::G::keys.pressed(Key::D); },
     [] { return flx::G::keys.justPressed(Key::D); }, [] { return flx::G::keys.justReleased(Key::D); }},
    {"the left mouse button", "mouse down left", "mouse up left", [] { return flx::G::mouse.pressed(); },
     [] { return flx::G::mouse.justPressed(); }, [] { return flx::G::mouse.justReleased(); }},
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(DesktopEdges, KeysAndButtonsLetGoWhileAwayAreUpWithTheirReleaseOnTheReturn) {
  for (const AwayInput& in : kAwayInputs) {
    for (const AwayCase& c : kAwayCases) {
      SCOPED_TRACE(std::string(in.name) + ": " + c.name);
      // The focus goes after the frame's other events, as a window system reports them.
      const std::string script = replaceAll(replaceAll(c.script, "X down", in.down), "X up", in.up) +
                                 "5 window focus lost\n20 window focus gained\n";
      qhtest::TestGame tg;
      tg.script(script);
      auto* probe = tg.start<qhtest::FixtureState>();
      struct Seen {
        std::uint64_t frame;
        bool down;
        bool wentDown;
        bool wentUp;
      };
      std::vector<Seen> seen;
      probe->onUpdate = [&](qhtest::FixtureState&) {
        seen.push_back({tg.game->frame(), in.isDown(), in.wentDown(), in.wentUp()});
      };
      tg.step(20);  // to frame 21
      ASSERT_EQ(seen.size(), 5u);  // frames 2-4, then 20 and 21
      EXPECT_EQ(seen[3].frame, 20u);
      EXPECT_EQ(seen[3].down, c.down);
      EXPECT_EQ(seen[3].wentDown, c.justPressed);
      EXPECT_EQ(seen[3].wentUp, c.justReleased);
      // The next frame keeps the state without the edges.
      EXPECT_EQ(seen[4].down, c.down);
      EXPECT_FALSE(seen[4].wentDown || seen[4].wentUp);
    }
  }
}

struct ToggleCase {
  const char* name;
  const char* script;  // the keys at frames 2..6, then again at 12..16
  Key swallowed;
};

const ToggleCase kToggles[] = {
    {"F11", "2 key down F11\n3 key up F11\n12 key down F11\n13 key up F11\n", Key::F11},
    {"Alt+Enter",
     "2 key down ALT\n3 key down ENTER\n4 key up ENTER\n5 key up ALT\n"
     "12 key down ALT\n13 key down ENTER\n14 key up ENTER\n15 key up ALT\n",
     Key::ENTER},
};

TEST(DesktopEdges, F11AndAltEnterToggleFullscreenAndTheGameNeverSeesThem) {
  for (const auto& c : kToggles) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg;
    tg.script(c.script);
    auto* probe = tg.start<qhtest::FixtureState>();
    bool seen = false;
    probe->onUpdate = [&](qhtest::FixtureState&) { seen = seen || flx::G::keys.pressed(c.swallowed); };
    ASSERT_FALSE(flx::platform::fullscreen());
    tg.step(6);
    EXPECT_TRUE(flx::platform::fullscreen());
    tg.step(10);
    EXPECT_FALSE(flx::platform::fullscreen());
    EXPECT_FALSE(seen);
  }
  // Enter without Alt is the game's.
  qhtest::TestGame tg;
  tg.script("2 key down ENTER\n3 key up ENTER\n");
  tg.start<qhtest::FixtureState>();
  tg.step();
  EXPECT_TRUE(flx::G::keys.justPressed(Key::ENTER));
  EXPECT_FALSE(flx::platform::fullscreen());
}

// A plain virtual joystick (2 axes, 4 buttons) has no mapping of its own. Plugged in without one
// it is ignored with a line naming its GUID; a mapping for that GUID in SDL_GAMECONTROLLERCONFIG
// makes it a gamepad whose third button is A.
TEST(DesktopEdges, ControllerMappingFromTheEnvironmentMakesAnUnknownPadAGamepad) {
  flx::log::setEcho(false);
  std::string guid;
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped by SDL_GAMECONTROLLERCONFIG" : "no mapping");
    if (mapped) {
      ASSERT_EQ(guid.size(), 32u);
      const std::string mapping = guid + ",Quiverhold test pad,a:b2,b:b3,x:b0,y:b1,leftx:a0,lefty:a1,";
      qhtest::setEnv("SDL_GAMECONTROLLERCONFIG", mapping.c_str());
    }
    flx::log::clear();
    {
      qhtest::TestGame tg;
      tg.start<qhtest::FixtureState>();
      const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
      SDL_Joystick* j = SDL_JoystickOpen(device);
      ASSERT_NE(j, nullptr);
      tg.step();
      SDL_JoystickSetVirtualButton(j, 2, SDL_PRESSED);
      tg.step();
      EXPECT_EQ(flx::G::gamepads.numActiveGamepads(), mapped ? 1 : 0);
      EXPECT_EQ(flx::G::gamepads.anyPressed(flx::GamepadInputID::A), mapped);
      std::string note;
      for (const auto& line : flx::log::lines()) {
        if (line.find("no game-controller mapping") != std::string::npos) note = line;
      }
      EXPECT_EQ(note.empty(), mapped);
      if (const auto open = note.find('('); !mapped && open != std::string::npos) guid = note.substr(open + 1, 32);
      SDL_JoystickClose(j);
      SDL_JoystickDetachVirtual(device);
    }
    qhtest::unsetEnv("SDL_GAMECONTROLLERCONFIG");
  }
  flx::log::setEcho(true);
}

// SDL_GAMECONTROLLERCONFIG_FILE naming something SDL cannot read mappings from: one line naming
// it, and the game starts as usual (a directory used to make SDL ask for 2^63 bytes). A regular
// file of mappings says nothing.
TEST(DesktopEdges, ControllerMappingFileMustBeARegularFile) {
  struct Case {
    const char* what;
    std::string path;
    std::string line;  // "" for none
  };
  const std::string dir = ::testing::TempDir() + "mapping_files/";
  std::filesystem::create_directories(dir + "folder");
  // SDL takes from a file only the lines for its own platform: one of these three.
  std::ofstream(dir + "pads.txt") << "03000000517500001234000001000000,Quiverhold file pad,a:b0,b:b1,platform:Linux,\n"
                                     "03000000517500001234000001000000,Quiverhold file pad,a:b0,b:b1,platform:Windows,\n"
                                     "03000000517500001234000001000000,Quiverhold file pad,a:b0,b:b1,platform:Mac OS X,\n";
  const Case cases[] = {
      {"a directory", dir + "folder",
       "input: cannot read the controller mappings in " + dir +
           "folder (a directory, not a file; SDL_GAMECONTROLLERCONFIG_FILE is ignored)"},
      {"missing", dir + "none.txt",
       "input: cannot read the controller mappings in " + dir + "none.txt (missing; SDL_GAMECONTROLLERCONFIG_FILE is ignored)"},
      {"a file of mappings", dir + "pads.txt", "input: 1 controller mapping from " + dir + "pads.txt"},
      // SDL takes no mapping from garbage and says nothing: the count is the one sign.
      {"a file of garbage", dir + "garbage.txt",
       "input: the controller mappings in " + dir + "garbage.txt hold none SDL can use (6000 bytes; "
       "SDL_GAMECONTROLLERCONFIG_FILE has no effect)"},
      {"an empty file", dir + "empty.txt", ""},
  };
  {
    std::string garbage;
    for (int i = 0; i < 600; ++i) garbage += "not a pad\n";
    std::ofstream(dir + "garbage.txt", std::ios::binary) << garbage;  // its size, on Windows too
    std::ofstream(dir + "empty.txt");
  }
  flx::log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qhtest::setEnv("SDL_GAMECONTROLLERCONFIG_FILE", c.path.c_str());
    flx::log::clear();
    {
      qhtest::TestGame tg;
      tg.start<qhtest::FixtureState>();
      tg.step();
      std::vector<std::string> mappingLines;
      for (const auto& line : flx::log::lines()) {
        if (line.find("controller mapping") != std::string::npos) mappingLines.push_back(line);
      }
      EXPECT_EQ(mappingLines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
      EXPECT_NE(flx::G::state(), nullptr) << "the game runs on";
    }
    qhtest::unsetEnv("SDL_GAMECONTROLLERCONFIG_FILE");
  }
  flx::log::setEcho(true);
}

struct PacingCase {
  const char* name;
  double behind;  // real time that passes while the loop waits, in frames
  std::vector<int> batches;  // updates before each picture
};

const PacingCase kPacing[] = {
    {"on time: one update a picture", 1.1, {1, 1, 1, 1, 1, 1}},
    {"over three frames behind: the updates, then one picture", 3.3, {3, 3, 3, 4, 3, 3}},
    {"a long stall: at most the catch-up limit, the rest dropped", 60, {5, 5, 5, 5, 5, 5}},
};

TEST(DesktopEdges, FramesThatFellBehindRunTheirUpdatesThenDrawOnce) {
  for (const auto& c : kPacing) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg;
    tg.start<qhtest::FixtureState>();
    flx::Game& game = *tg.game;
    double now = 0;
    game.clock = [&] { return now; };
    game.sleep = [&](double) { now += c.behind * flx::G::elapsed; };
    std::vector<int> batches;
    int inBatch = 0;
    std::uint64_t draws = game.draws();
    game.afterFrame = [&](std::uint64_t) {
      ++inBatch;
      if (game.draws() != draws) {
        batches.push_back(inBatch);
        inBatch = 0;
        draws = game.draws();
      }
    };
    int total = 0;
    for (int b : c.batches) total += b;
    game.run(game.frame() + static_cast<std::uint64_t>(total));
    EXPECT_EQ(batches, c.batches);
  }
}

// A quit asked for inside a frame ends the real-time loop once that frame is done, even in the
// middle of a batch of owed updates and well before the frame limit.
TEST(DesktopEdges, RequestQuitEndsTheLoopAfterTheFrameThatAskedForIt) {
  qhtest::TestGame tg;
  auto* s = tg.start<qhtest::FixtureState>();
  flx::Game& game = *tg.game;
  const std::uint64_t quitAt = game.frame() + 5;  // the second update of the second batch of 3
  double now = 0;
  game.clock = [&] { return now; };
  game.sleep = [&](double) { now += 3.3 * flx::G::elapsed; };
  s->onUpdate = [&](qhtest::FixtureState&) {
    if (flx::G::frame() == quitAt) flx::G::game()->requestQuit();
  };
  game.run(quitAt + 100);
  EXPECT_TRUE(game.quitRequested());
  EXPECT_EQ(game.frame(), quitAt);
}

}  // namespace
