// Input script lines: what parses, what is refused with a line number, and the round trip.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

// Feeds text to flx::InputScript and checks both results: the events, sorted by frame, and the
// lines traced for what was refused. A bad line costs only itself; the lines around it still
// parse. The log is shared by the whole process, so tests that count its lines call clear() before
// the parse they check. They also turn echo off around bad input and on again afterwards, which
// does not stop lines() from recording.
TEST(InputScript, ParsesEveryEventKindAndKeepsFrameOrder) {
  const auto s = flx::InputScript::parse(
      "# a comment line\n"
      "120 key down D   # trailing comment\n"
      "150 key up D\n"
      "200 mouse move 400 300\n"
      "210 mouse down left\n"
      "220 mouse up left\n"
      "300 pad connect 0\n"
      "301 pad button down 0 A\n"
      "310 pad axis 0 rightx 0.8\n"
      "5 key down SPACE\n");
  // Ten lines, one of them a comment, leave nine events. The SPACE line is written last but has
  // frame 5, so it comes first and shifts the others by one: the mouse move is at 3, the axis at
  // 8.
  ASSERT_EQ(s.events().size(), 9u);
  EXPECT_EQ(s.events()[0].frame, 5u);
  EXPECT_EQ(s.events()[0].key, flx::Key::SPACE);
  EXPECT_EQ(s.events()[1].kind, flx::InputEvent::Kind::KEY_DOWN);
  EXPECT_EQ(s.events()[3].x, 400);
  EXPECT_EQ(s.events()[7].button, flx::GamepadInputID::A);
  EXPECT_EQ(s.events()[8].axis, flx::GamepadAxis::RIGHT_X);
  EXPECT_DOUBLE_EQ(s.events()[8].value, 0.8);
  EXPECT_EQ(s.lastFrame(), 310u);
}

TEST(InputScript, BadLinesAreTracedWithTheirNumberAndSkipped) {
  flx::log::clear();
  flx::log::setEcho(false);
  const auto s = flx::InputScript::parse(
      "10 key down D\n"
      "x key down D\n"
      "0 key down D\n"
      "12 key down HYPER\n"
      "13 mouse move 1\n"
      "14 pad axis 0 rightx 3\n"
      "15 pad button down 0 LEFT_ANALOG_STICK\n"
      "16 jump\n"
      "17 key up D\n",
      "run.txt");
  EXPECT_EQ(s.events().size(), 2u);
  // Seven bad lines: the first five named, the last two counted.
  ASSERT_EQ(flx::log::lines().size(), 6u);
  EXPECT_EQ(flx::log::lines()[0].rfind("input: run.txt:2: ", 0), 0u);
  EXPECT_NE(flx::log::lines()[2].find("HYPER"), std::string::npos);
  EXPECT_EQ(flx::log::lines()[4].rfind("input: run.txt:6: ", 0), 0u);
  EXPECT_EQ(flx::log::lines()[5], "input: run.txt: \u2026 and 2 more bad lines");
  flx::log::setEcho(true);
}

// A binary file given as a script: its lines are named, their control bytes escaped so the log
// (and a terminal showing it) gets no raw NULs or escape sequences.
TEST(InputScript, ControlBytesOfABadLineAreEscapedInItsMessage) {
  flx::log::setEcho(false);
  const struct {
    // A std::string built with an explicit length where needed, because a plain C string would end
    // at the NUL inside the first case.
    std::string line;
    std::string message;
  } cases[] = {
      {std::string("\x1b[2J\x00\x07 key down D", 10), "input: bin.txt:1: bad frame number \"\\x1B[2J\\x00\\x07\""},
      {std::string("5 key down \x01\x7f", 13), "input: bin.txt:1: unknown key \"\\x01\\x7F\""},
      {"0 key down D", "input: bin.txt:1: bad frame number \"0\" (frames count from 1)"},
      {"5 key down caf\xc3\xa9", "input: bin.txt:1: unknown key \"caf\xc3\xa9\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    flx::log::clear();
    flx::InputScript::parse(c.line + "\n", "bin.txt");
    // Comparing the whole log also shows that one bad line gives exactly one entry. The message
    // quotes only the refused word, and the UTF-8 bytes of the last case pass through unescaped.
    EXPECT_EQ(flx::log::lines(), std::vector<std::string>{c.message});
  }
  flx::log::setEcho(true);
}

// A line of an unknown shape is answered with the shapes its kind of event takes.
TEST(InputScript, AnUnknownEventNamesTheFormsItsKindTakes) {
  flx::log::setEcho(false);
  const struct {
    const char* line;
    const char* forms;
  } cases[] = {
      {"5 pad press 0 A", "(expected: pad connect|disconnect PAD, pad button down|up PAD NAME, pad axis PAD AXIS VALUE)"},
      {"5 mouse click left", "(expected: mouse move X Y, mouse down|up left|right|middle, mouse wheel STEPS)"},
      {"5 jump", "unknown event \"jump\" (expected: key, mouse, pad or window)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    flx::log::clear();
    EXPECT_TRUE(flx::InputScript::parse(std::string(c.line) + "\n", "forms.txt").events().empty());
    ASSERT_EQ(flx::log::lines().size(), 1u);
    EXPECT_NE(flx::log::lines()[0].find(c.forms), std::string::npos) << flx::log::lines()[0];
  }
  flx::log::setEcho(true);
}

TEST(InputScript, AScriptOfThousandsOfBadLinesNamesAFewAndCountsTheRest) {
  flx::log::clear();
  flx::log::setEcho(false);
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i + 1) + " key down NOPE\n";
  text += "3001 key down D\n";
  const auto s = flx::InputScript::parse(text, "big.txt");
  EXPECT_EQ(s.events().size(), 1u);
  // Five named lines and one count line: 3000 - 5 = 2,995.
  ASSERT_EQ(flx::log::lines().size(), 6u);
  EXPECT_EQ(flx::log::lines()[0].rfind("input: big.txt:1: ", 0), 0u);
  EXPECT_EQ(flx::log::lines().back(), "input: big.txt: \u2026 and 2,995 more bad lines");
  flx::log::setEcho(true);
}

// Compares text with text, so the input must already be in the form toText() writes: in frame
// order, and with four decimals (0.2500) for the axis value.
TEST(InputScript, FormatReadsBackTheSameEvents) {
  const char* text =
      "3 key down ONE\n4 key up ONE\n5 mouse move 7 9\n6 mouse down right\n7 mouse wheel -2\n"
      "8 pad connect 1\n9 pad button up 1 DPAD_LEFT\n10 pad axis 1 lefttrigger 0.2500\n11 pad disconnect 1\n";
  const auto s = flx::InputScript::parse(text);
  EXPECT_EQ(s.toText(), text);
}

// The ends of the range, -1 and 1, are accepted. The NaN lines matter because NaN compares false
// with every number: a check for below -1 or above 1 alone would let them in.
TEST(InputScript, AxisValuesOutsideTheRangeAreRefused) {
  flx::log::clear();
  flx::log::setEcho(false);
  const auto s = flx::InputScript::parse(
      "1 pad axis 0 leftx nan\n2 pad axis 0 leftx -nan\n3 pad axis 0 lefty inf\n4 pad axis 0 lefty 1.0001\n"
      "5 pad axis 0 leftx -1\n6 pad axis 0 lefttrigger 1\n",
      "axes.txt");
  ASSERT_EQ(s.events().size(), 2u);
  EXPECT_EQ(s.events()[0].value, -1);
  EXPECT_EQ(s.events()[1].value, 1);
  ASSERT_EQ(flx::log::lines().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(flx::log::lines()[i], "input: axes.txt:" + std::to_string(i + 1) + ": axis value must be -1..1");
  }
  flx::log::setEcho(true);
}

// Two events share each frame, so the sort has to be stable; with down and up swapped, the key
// would stay held. Event i belongs to frame i / 2 + 1 and is the up when i is odd: events 7998 and
// 7999 are the down and up of frame 4000.
TEST(InputScript, LinesOutOfOrderAreSortedKeepingTheOrderWithinAFrame) {
  std::string text;
  for (int frame = 4000; frame >= 1; --frame) {
    text += std::to_string(frame) + " key down A\n" + std::to_string(frame) + " key up A\n";
  }
  const auto s = flx::InputScript::parse(text);
  ASSERT_EQ(s.events().size(), 8000u);
  for (std::size_t i = 0; i < s.events().size(); ++i) {
    EXPECT_EQ(s.events()[i].frame, i / 2 + 1);
    EXPECT_EQ(s.events()[i].kind, i % 2 ? flx::InputEvent::Kind::KEY_UP : flx::InputEvent::Kind::KEY_DOWN);
  }
}

TEST(InputScript, ADirectoryIsNotAScript) {
  flx::log::clear();
  flx::log::setEcho(false);
  const std::string dir = ::testing::TempDir();
  EXPECT_FALSE(flx::InputScript::load(dir));
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0], "input: cannot read " + dir + " (a directory, not a script file)");
  flx::log::setEcho(true);
}

TEST(InputScript, WindowLinesReadBackAndBadOnesAreTraced) {
  const char* text = "3 window focus lost\n9 window focus gained\n12 window resize 1024 768\n";
  EXPECT_EQ(flx::InputScript::parse(text).toText(), text);
  flx::log::clear();
  flx::log::setEcho(false);
  // One fault per line: no focus state, a width of 0, a missing height, an unknown window event.
  // Four stay under the five that get named, so no count line follows.
  const auto bad = flx::InputScript::parse("1 window focus\n2 window resize 0 600\n3 window resize 800\n4 window close\n");
  EXPECT_TRUE(bad.events().empty());
  EXPECT_EQ(flx::log::lines().size(), 4u);
  flx::log::setEcho(true);
}
