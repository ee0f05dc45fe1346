// Group slots, recycling, nested update order, and objects destroyed mid-frame.
#include "engine/core/Group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "support/TestGame.h"

namespace {
std::vector<std::string>* journal = nullptr;

class Tagged final : public flx::Basic {
 public:
  explicit Tagged(std::string n) : name(std::move(n)) {}
  void update(double) override {
    if (journal) journal->push_back("u:" + name);
  }
  void draw() override {
    if (journal) journal->push_back("d:" + name);
  }
  std::string name;
};
}  // namespace

TEST(Group, AddFillsFirstEmptySlotAndRemoveLeavesAHole) {
  flx::Group g;
  Tagged a("a"), b("b"), c("c"), d("d");
  g.add(&a);
  g.add(&b);
  g.add(&c);
  EXPECT_EQ(g.add(&b), &b);  // already a member: nothing changes
  EXPECT_EQ(g.length(), 3);

  EXPECT_EQ(g.remove(&a), &a);
  EXPECT_EQ(g.remove(&c), &c);
  EXPECT_EQ(g.remove(&c), nullptr);
  EXPECT_EQ(g.length(), 3);  // no compaction
  EXPECT_EQ(g.members()[0], nullptr);
  EXPECT_EQ(g.members()[1], &b);

  g.add(&d);  // the first hole, before c's old slot
  g.add(&c);
  EXPECT_EQ(g.members(), (std::vector<flx::Basic*>{&d, &b, &c}));
  g.add(&a);
  EXPECT_EQ(g.length(), 4);
  EXPECT_EQ(g.members()[3], &a);
}

TEST(Group, MaxSizeRefusesNewMembersButFillsHoles) {
  flx::Group g(2);
  Tagged a("a"), b("b"), c("c");
  g.add(&a);
  g.add(&b);
  EXPECT_EQ(g.add(&c), nullptr);
  g.remove(&a);
  EXPECT_EQ(g.add(&c), &c);
  EXPECT_EQ(g.members()[0], &c);
}

TEST(Group, RecycleRevivesTheFirstMissingMemberElseMakesOne) {
  flx::Group g;
  Tagged a("a"), b("b"), c("c");
  g.add(&a);
  g.add(&b);
  g.add(&c);
  int made = 0;
  Tagged fresh("fresh");
  auto factory = [&]() -> flx::Basic* {
    ++made;
    return &fresh;
  };
  b.kill();
  c.kill();
  EXPECT_EQ(g.recycle(factory), &b);
  EXPECT_TRUE(b.exists);
  EXPECT_TRUE(b.alive);
  EXPECT_EQ(g.recycle(factory), &c);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(g.recycle(factory), &fresh);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(g.members().back(), &fresh);
  EXPECT_EQ(g.countLiving(), 4);
}

TEST(Group, UpdatesAndDrawsInSlotOrderThroughNestedGroupsSkippingMissing) {
  std::vector<std::string> seen;
  journal = &seen;
  flx::Group outer, inner;
  Tagged a("a"), b("b"), c("c"), hidden("hidden"), gone("gone");
  outer.add(&a);
  outer.add(&inner);
  inner.add(&b);
  inner.add(&gone);
  inner.add(&hidden);
  outer.add(&c);
  gone.kill();
  hidden.visible = false;
  outer.update(1.0 / 60);
  outer.draw();
  journal = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"u:a", "u:b", "u:hidden", "u:c", "d:a", "d:b", "d:c"}));
}

TEST(Group, FreedMemberLeavesEveryGroupItWasIn) {
  flx::Group g1, g2;
  auto* t = new Tagged("t");
  Tagged other("o");
  g1.add(t);
  g1.add(&other);
  g2.add(t);
  delete t;
  EXPECT_EQ(g1.members()[0], nullptr);
  EXPECT_EQ(g1.members()[1], &other);
  EXPECT_EQ(g2.members()[0], nullptr);
  EXPECT_EQ(g1.countLiving(), 1);
}

namespace {
// Destroys one member during its own update; the loop must go on over the others.
class SelfDestroying final : public flx::Basic {
 public:
  void update(double) override {
    ++updates;
    destroy();
  }
  int updates = 0;
};

class ArenaState final : public flx::State {
 public:
  void create() override {
    victim = flx::make<SelfDestroying>();
    after = flx::make<Tagged>("after");
    add(victim);
    add(after);
  }
  SelfDestroying* victim = nullptr;
  Tagged* after = nullptr;
};
}  // namespace

TEST(Group, DestroyedObjectIsFreedAfterTheFrameAndItsSlotEmptied) {
  qhtest::TestGame tg;
  std::vector<std::string> seen;
  journal = &seen;
  auto* s = tg.start<ArenaState>();
  journal = nullptr;
  // The first frame ran the update: the victim destroyed itself, the next member still updated,
  // and the arena freed the victim after the draw.
  EXPECT_EQ(seen, (std::vector<std::string>{"u:after", "d:after"}));
  EXPECT_EQ(s->members()[0], nullptr);
  EXPECT_EQ(s->members()[1], s->after);
  EXPECT_EQ(s->arena().size(), 1u);
}
