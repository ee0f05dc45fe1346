// The runner's report entries, each built from a small scene: Jim and his bow, a door, the weapons
// display and the arrows, a menu.
#include "Report.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Make.h"
#include "engine/math/Maths.h"
#include "game/FighterGame.h"
#include "game/MenuFixture.h"
#include "game/WeaponsFixture.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Controls.h"
#include "ostrel/Door.h"
#include "ostrel/Player.h"
#include "support/FixtureState.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using flx::Key;

TEST(ReportEntries, PlayerShowsTheBodyState) {
  FighterGame g;
  ostrel::Player* p = nullptr;
  g.enter([&](ArenaState& s) {
    p = flx::make<ostrel::Player>(100, 270);
    s.add(p);
    s.grounded.push_back(p);
  });
  g.step(2);
  // A sends Jim left: the checks below want a negative vx and facing -1. The speed is tested by
  // its sign alone, so tuning the walk speed does not break this test.
  g.press(Key::A);
  g.step(5);
  const sim::Json entry = sim::playerEntry(*p);
  EXPECT_LT(entry["vx"].get<double>(), 0);
  EXPECT_EQ(entry["health"], 10000);
  EXPECT_EQ(entry["dead"], false);
  EXPECT_EQ(entry["hasWon"], false);
  EXPECT_EQ(entry["anim"], "walk");
  EXPECT_EQ(entry["onLadder"], false);
  EXPECT_EQ(entry["facing"], -1);
  // These values depend on the physics, so only their type is checked; the streamed name tells
  // which field failed.
  for (const char* field : {"x", "y", "vy"}) EXPECT_TRUE(entry[field].is_number()) << field;
  g.tap(Key::K);
  // The first entry keeps the values it was built with, so the state after the tap needs a new
  // one.
  const sim::Json dead = sim::playerEntry(*p);
  EXPECT_EQ(dead["dead"], true);
  EXPECT_EQ(dead["anim"], "die");
}

TEST(ReportEntries, DoorShowsPositionAndOpening) {
  FighterGame g;
  ostrel::Door* d = nullptr;
  g.enter([&](ArenaState& s) {
    d = flx::make<ostrel::Door>(10, 20, 48);
    s.add(d);
  });
  EXPECT_EQ(sim::doorEntry(*d), sim::Json({{"x", 10}, {"y", 20}, {"scaleX", 0.2}}));
  d->hitDoor(-300);
  g.step();
  // The hit of -300 enters the sine as -0.3, giving about -0.296 + 0.2 = -0.096 one frame later.
  // The expected value uses the engine's own sine because the entries are compared for exact
  // equality.
  EXPECT_EQ(sim::doorEntry(*d), sim::Json({{"x", 10}, {"y", 20}, {"scaleX", flx::math::sin(-0.3) + 0.2}}));
}

class WeaponsEntries : public weapons_test::WeaponsTest {
 protected:
  // The base set-up comes first, and Jim exists before the display that is built on him.
  void SetUp() override {
    WeaponsTest::SetUp();
    ostrel::Controls::resetState();
    jim = flx::make<ostrel::Player>(400, 300);
    jim->acceleration.y = 0;  // no floor here: Jim hangs where he is
    state().add(jim);
    ui = flx::make<ostrel::ArrowUi>(jim);
    state().add(ui);
  }
  ostrel::Player* jim = nullptr;
  ostrel::ArrowUi* ui = nullptr;
};

TEST_F(WeaponsEntries, NumberKeysChangeTheHeldBowAndTheTextsOnShow) {
  struct Case {
    const char* key;
    int index;
    const char* name;
    const char* ammo;
  };
  // The basic bow comes last on purpose: it is already in hand when no key has been pressed, as
  // the next test shows, so as the first case it would pass without any switch.
  const Case cases[] = {
      {"THREE", 2, "Bowtomatic", "Arrows: 50"},
      {"FOUR", 3, "Shotbow", "Arrows: 10"},
      {"TWO", 1, "Bow Triple", "Arrows: 20"},
      {"ONE", 0, "Bow", "Arrows: 1000"},
  };
  step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Script frames count from the moment of queueing, so every case can start again at 1. The
    // three steps below cover the press, the release and one frame more.
    queueInput(std::string("1 key down ") + c.key + "\n2 key up " + c.key + "\n");
    step(3);
    const sim::Json player = sim::playerEntry(*jim);
    EXPECT_EQ(player["bow"], c.index);
    EXPECT_EQ(player["bowName"], c.name);
    EXPECT_EQ(sim::hudEntry(*ui), sim::Json({{"bowText", c.name}, {"arrowText", c.ammo}}));
  }
}

TEST_F(WeaponsEntries, HeldBowsChargeStockAndTheArrowCounts) {
  queueInput("1 mouse move 700 300\n2 mouse down left\n");
  // The bow updates before its holder, so it charges from the frame after the press: 90
  // frames then are half of the basic bow's 3 s draw.
  step(2 + 90);
  sim::Json player = sim::playerEntry(*jim);
  EXPECT_EQ(player["bowName"], "Bow");
  EXPECT_EQ(player["power"], 50);
  // Drawing costs nothing; the count drops to 999 only once the button is released.
  EXPECT_EQ(player["ammo"], 1000);
  queueInput("1 mouse up left\n");
  step(2);
  player = sim::playerEntry(*jim);
  EXPECT_EQ(player["ammo"], 999);
  EXPECT_EQ(player["power"], 0);
  // The arrow taken from the stock is the one in flight.
  EXPECT_EQ(sim::arrowsEntry(state()), sim::Json({{"flying", 1}, {"fading", 0}, {"free", 0}, {"stuck", 0}}));
}

TEST(ReportEntries, MenuShowsTheFocusAndEveryButton) {
  qhtest::MenuGame game("3 key down S\n");
  auto* screen = game.start<qhtest::FixtureState>();
  std::vector<ui::PixelButton*> buttons;
  for (int i = 0; i < 2; ++i) {
    std::string caption = "B";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on "B" + ...
    caption += std::to_string(i);
    buttons.push_back(flx::make<ui::PixelButton>(650, 380 + 40 * i, caption, [] {}));
    // Adding the buttons ahead of the navigator sets the update order that the frame count below
    // relies on.
    screen->add(buttons.back());
  }
  auto* nav = flx::make<ui::MenuNav>(buttons, nullptr);
  screen->add(nav);
  // The buttons update before the navigator, so their looks follow the focus one frame later.
  game.stepTo(4);
  // S goes down on frame 3 and moves the focus from B0 to B1; frame 4 lets the buttons catch up,
  // so B1 has status 1 and B0 is back at 0.
  EXPECT_EQ(sim::menuEntry(nav), sim::Json::parse(R"({"selected":1,"focused":"B1","buttons":[
      {"label":"B0","status":0,"focused":false},{"label":"B1","status":1,"focused":true}]})"));
  // A screen without a navigator gives null, not an object with no buttons.
  EXPECT_TRUE(sim::menuEntry(nullptr).is_null());
}

}  // namespace
