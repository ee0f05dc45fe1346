// PixelButton: the painted sheet and its reuse, the caption's place and colour, focus and press().
#include "ui/PixelButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/Make.h"
#include "game/MenuFixture.h"
#include "support/FixtureState.h"

using ui::PixelButton;

namespace {

// One button at (300, 200) in a bare state.
struct ButtonScreen {
  // The click callback holds this object's address, so a ButtonScreen must stay where it was
  // built. The focus is set before the button joins the state, so it already counts in the first
  // frame the test steps.
  explicit ButtonScreen(const std::string& script, bool focused = false) : game(script) {
    probe = game.start<qhtest::FixtureState>();
    button = flx::make<PixelButton>(300, 200, "Back", [this] { ++clicks; });
    button->focused = focused;
    probe->add(button);
  }
  qhtest::MenuGame game;
  qhtest::FixtureState* probe = nullptr;
  PixelButton* button = nullptr;
  int clicks = 0;
};

struct Spot {
  int dx;
  int dy;
  // A pointer to a Style member rather than a fixed colour, so one table of spots serves all four
  // frames, each with its own style.
  flx::Color PixelButton::Style::*colour;
};

// Where light and shadow meet, the shadow wins: it is painted last.
const Spot kSpots[] = {
    {1, 0, &PixelButton::Style::outline},  {0, 1, &PixelButton::Style::outline},
    {40, 19, &PixelButton::Style::outline}, {79, 10, &PixelButton::Style::outline},
    {40, 10, &PixelButton::Style::face},    {1, 1, &PixelButton::Style::light},
    {40, 1, &PixelButton::Style::light},    {1, 10, &PixelButton::Style::light},
    {78, 1, &PixelButton::Style::shadow},   {1, 18, &PixelButton::Style::shadow},
    {40, 18, &PixelButton::Style::shadow},  {78, 10, &PixelButton::Style::shadow},
};

}  // namespace

TEST(PixelButton, SheetHasFourFramesWithCutCornersAndLitEdges) {
  qhtest::MenuGame game;
  game.start<qhtest::FixtureState>();
  const flx::BitmapPtr sheet = PixelButton::getGraphic();
  ASSERT_EQ(sheet->width(), 320);
  ASSERT_EQ(sheet->height(), 20);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The frames lie side by side, 80 pixels each, in the order of STYLES. Frame 2 starts at x =
    // 160, so its spot {78, 1} is read at (238, 1) and must have the shadow colour of STYLES[2].
    const int x = i * 80;
    const PixelButton::Style& style = PixelButton::STYLES[static_cast<std::size_t>(i)];
    for (auto [cx, cy] : {std::pair{x, 0}, {x + 79, 0}, {x, 19}, {x + 79, 19}}) {
      EXPECT_EQ(sheet->getPixel(cx, cy).argb, 0u) << cx << "," << cy;
    }
    for (const Spot& p : kSpots) {
      EXPECT_EQ(sheet->getPixel(x + p.dx, p.dy).argb, (style.*p.colour).argb) << p.dx << "," << p.dy;
    }
  }
}

TEST(PixelButton, SheetIsPaintedOnceAndOutlivesStateSwitches) {
  qhtest::MenuGame game;
  game.start<qhtest::FixtureState>();
  auto* first = flx::make<PixelButton>(0, 0, "A", nullptr);
  // Just the address is kept, so the test itself does nothing to hold the sheet in memory across
  // the switches below.
  const flx::Bitmap* sheet = first->graphic().get();
  ASSERT_EQ(sheet, flx::G::bitmap.get(PixelButton::GRAPHIC_KEY).get());
  // A screen that holds no button in between: the sheet must still be the same one afterwards.
  game.start<qhtest::FixtureState>();
  game.start<qhtest::FixtureState>();
  EXPECT_TRUE(flx::G::bitmap.persists(PixelButton::GRAPHIC_KEY));
  auto* later = flx::make<PixelButton>(0, 0, "B", nullptr);
  EXPECT_EQ(later->graphic().get(), sheet);
  EXPECT_EQ(PixelButton::getGraphic().get(), sheet);
}

TEST(PixelButton, CaptionIsCentredAndTakesTheColourOfTheStatus) {
  ButtonScreen screen("");
  flx::BitmapText* caption = screen.button->label;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "Back");
  EXPECT_EQ(caption->fieldWidth, 80);
  EXPECT_FALSE(caption->autoSize);
  EXPECT_EQ(caption->alignment, flx::TextAlign::CENTER);
  EXPECT_EQ(screen.button->numFrames(), 4);
  // The 9-pixel font in a 20-pixel button: floor(11 / 2) + 1 below the top, a pixel lower pressed.
  const double expectedY[] = {6, 6, 7, 6};
  // Status 2 is the pressed look, which is why its expected caption offset is 7 while the other
  // three are 6.
  for (int status = 0; status < 4; ++status) {
    SCOPED_TRACE(status);
    screen.button->setStatus(status);
    EXPECT_EQ(caption->textColor.argb, PixelButton::STYLES[static_cast<std::size_t>(status)].text.argb);
    EXPECT_EQ(screen.button->labelOffsets[static_cast<std::size_t>(status)].y, expectedY[status]);
    EXPECT_EQ(screen.button->labelAlphas[static_cast<std::size_t>(status)], 1);
  }
  screen.button->setStatus(0);
  // A frame has to run before the caption's position is read. With the button at y = 200 and the
  // offset 6 of status 0, the caption ends up at 206.
  screen.game.tg.step();
  const flx::TextLayout& layout = caption->layout();
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].x, (80 - layout.lines[0].width) / 2);
  EXPECT_EQ(caption->x, 300);
  EXPECT_EQ(caption->y, 206);
}

TEST(PixelButton, FocusKeepsTheHighlightWhenTheMouseLeaves) {
  // Frames: 2 over it, 3 away, 4 back and down, 5 dragged off while held, 6 released off it.
  ButtonScreen screen(
      "2 mouse move 320 210\n3 mouse move 10 10\n4 mouse move 320 210\n4 mouse down left\n"
      "5 mouse move 10 10\n6 mouse up left\n",
      true);
  std::vector<int> statuses;
  std::vector<std::uint32_t> captions;
  for (int i = 0; i < 5; ++i) {
    screen.game.tg.step();
    statuses.push_back(screen.button->status());
    captions.push_back(screen.button->label->textColor.argb);
  }
  // The entries are frames 2 to 6. In frame 3 the mouse is away, yet the focus keeps status 1.
  // Frame 4 presses the button, giving 2, and dragging off in frame 5 returns it to 1 although the
  // mouse is still held.
  EXPECT_EQ(statuses, (std::vector<int>{1, 1, 2, 1, 1}));
  EXPECT_EQ(captions[2], 0xFFE8C890u) << "held down by the mouse it shows the pressed caption";
  EXPECT_EQ(captions[4], 0xFFFFFFFFu);
  // The mouse was released away from the button, so the press that began on it must not count as a
  // click.
  EXPECT_EQ(screen.clicks, 0);
}

// The same moves as the first two frames of the test above, but without focus: here status 1 drops
// to 0 once the mouse has left.
TEST(PixelButton, UnfocusedButtonFallsBackToNormal) {
  ButtonScreen screen("2 mouse move 320 210\n3 mouse move 10 10\n");
  screen.game.tg.step();
  EXPECT_EQ(screen.button->status(), 1);
  screen.game.tg.step();
  EXPECT_EQ(screen.button->status(), 0);
}

TEST(PixelButton, PressRunsTheClickThenRestartsItsSound) {
  ButtonScreen screen("");
  auto* click = flx::make<flx::Sound>();
  click->loadEmbedded(AssetPaths::click__wav);
  // Starts as true so that the check below fails if the callback never runs or finds the sound
  // already playing.
  bool soundWasPlayingInCallback = true;
  // This replaces the counting callback from ButtonScreen, so it has to add to clicks itself. It
  // captures locals by reference and is valid only as long as this test runs.
  screen.button->onUp.callback = [&] {
    ++screen.clicks;
    soundWasPlayingInCallback = click->playing();
  };
  screen.button->onUp.sound = click;
  screen.button->press();
  EXPECT_EQ(screen.clicks, 1);
  EXPECT_FALSE(soundWasPlayingInCallback) << "the callback runs before the sound";
  EXPECT_TRUE(click->playing());
  // Three frames carry the sound past its beginning; without them, a time of 0 after the second
  // press would not prove a restart.
  screen.game.tg.step(3);
  const double into = click->time();
  EXPECT_GT(into, 0);
  screen.button->press();
  EXPECT_EQ(screen.clicks, 2);
  EXPECT_EQ(click->time(), 0) << "a second press restarts the sound";
  EXPECT_EQ(screen.button->status(), 0) << "press() leaves the look to the mouse and the focus";
}
