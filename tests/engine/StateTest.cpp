// Deferred state switches, the per-state arena, the frame order and state class names.
#include "engine/core/State.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "support/TestGame.h"

namespace {
// Runs small states through a TestGame and checks when a requested switch happens, what it frees
// and what it resets. The states append their calls with the frame number to this list, and the
// tests compare it whole, so a call in the wrong order or frame shows. The list outlives a test,
// so those that read it clear it first.
std::vector<std::string> events;

// Keeps the number of living instances in the caller's int, so a test can see when an arena
// destroys its objects.
class Counted final : public flx::Basic {
 public:
  explicit Counted(int* counter) : alive_(counter) { ++*alive_; }
  ~Counted() override { --*alive_; }

 private:
  int* alive_;
};

class Second final : public flx::State {
 public:
  void create() override {
    events.push_back("second.create:" + std::to_string(flx::G::frame()));
    // Noted inside create() because a state must already be current when it builds its members.
    sawItselfCurrent = flx::G::state() == this;
  }
  void update(double e) override {
    events.push_back("second.update:" + std::to_string(flx::G::frame()));
    State::update(e);
  }
  bool sawItselfCurrent = false;
};

class First final : public flx::State {
 public:
  explicit First(int* liveObjects) : live(liveObjects) {}
  void create() override {
    for (int i = 0; i < 3; ++i) add(flx::make<Counted>(live));
  }
  void update(double e) override {
    events.push_back("first.update:" + std::to_string(flx::G::frame()));
    if (flx::G::frame() == switchAt) {
      flx::G::switchState(std::make_unique<First>(live));  // replaced by the next call
      flx::G::switchState(std::make_unique<Second>());
      // Shows that switchState() returns and the old state finishes its frame.
      events.push_back("first.after-switch-call");
    }
    State::update(e);
  }
  int* live;
  std::uint64_t switchAt = 3;
};
}  // namespace

TEST(State, SwitchTakesEffectAtTheStartOfTheNextFrameAndFreesTheArena) {
  events.clear();
  qhtest::TestGame tg;
  int live = 0;
  tg.start<First>(&live);
  EXPECT_EQ(live, 3);
  tg.step(2);  // frames 2 and 3; frame 3 asks for the switch
  EXPECT_EQ(live, 3) << "the old state lives until the next frame";
  EXPECT_EQ(flx::G::state()->className(), "First");
  tg.step();  // frame 4
  EXPECT_EQ(live, 0);
  auto* second = dynamic_cast<Second*>(flx::G::state());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->sawItselfCurrent);
  EXPECT_EQ(events, (std::vector<std::string>{"first.update:1", "first.update:2", "first.update:3",
                                              "first.after-switch-call", "second.create:4",
                                              "second.update:4"}));
  // The start of First and the move to Second; the request that was replaced is not counted.
  ASSERT_EQ(tg.game->switchCount(), 2u);
  EXPECT_EQ(tg.game->lastSwitch().frame, 4u);
  EXPECT_EQ(tg.game->lastSwitch().target, "Second");
}

TEST(State, PreUpdateRunsOncePerFrameBeforeTheState) {
  events.clear();
  qhtest::TestGame tg;
  // Added before the first state starts, so frame 1 is caught too.
  flx::G::signals.preUpdate.add([] { events.push_back("pre:" + std::to_string(flx::G::frame())); });
  int live = 0;
  auto* first = tg.start<First>(&live);
  // Frames count from 1, so 0 means the switch is never asked for.
  first->switchAt = 0;
  tg.step();
  EXPECT_EQ(events, (std::vector<std::string>{"pre:1", "first.update:1", "pre:2", "first.update:2"}));
}

TEST(State, ObjectsMadeWithoutAStateOutliveSwitches) {
  qhtest::TestGame tg;
  int live = 0;
  // No state is current yet: the engine's own arena keeps it.
  flx::make<Counted>(&live);
  tg.start<Second>();
  // The second start replaces the first Second and frees its arena; the counted object belongs to
  // neither.
  tg.start<Second>();
  EXPECT_EQ(live, 1);
}

TEST(State, ASwitchGivesTheNewStateADefaultCameraAndWorldBounds) {
  qhtest::TestGame tg;
  tg.start<Second>();
  flx::G::camera.scroll.set(300, 40);
  flx::G::camera.zoom = 1.8;
  flx::G::camera.bgColor = flx::Color::RED;
  flx::G::worldBounds.set(0, 0, 5000, 900);
  tg.start<Second>();
  EXPECT_EQ(flx::G::camera.scroll, flx::Point(0, 0));
  EXPECT_EQ(flx::G::camera.zoom, 1);
  EXPECT_EQ(flx::G::camera.bgColor, flx::Color::BLACK);
  // The 800 x 600 screen with 10 pixels more on each side.
  EXPECT_EQ(flx::G::worldBounds, flx::Rect(-10, -10, 820, 620));
}
