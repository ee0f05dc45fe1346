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

// The group keeps its free slots on the side; these are the ways slots move or free up without
// add() and remove(), and each must still hand out the first free slot.
TEST(Group, FreeSlotsStayRightAfterInsertsMembershipsInTwoGroupsAndDirectWrites) {
  flx::Group g;
  Tagged a("a"), b("b"), c("c"), d("d"), e("e");
  auto none = []() -> flx::Basic* { return nullptr; };
  g.add(&a);
  g.add(&b);
  g.add(&c);
  g.remove(&a);             // hole at 0
  g.insert(1, &d);          // d, b, c move: [_, d, b, c]
  EXPECT_EQ(g.members(), (std::vector<flx::Basic*>{nullptr, &d, &b, &c}));
  c.kill();
  b.kill();
  EXPECT_EQ(g.recycle(none), &b);  // b now sits before c
  EXPECT_EQ(g.remove(&b), &b);     // its slot after the move, not before
  EXPECT_EQ(g.members()[2], nullptr);
  g.add(&e);
  EXPECT_EQ(g.members()[0], &e);   // the first hole, not the newest
  g.add(&b);
  EXPECT_EQ(g.members()[2], &b);

  // One object in two groups: killing it frees it in both; reviving it through one leaves
  // nothing to recycle in the other.
  flx::Group other;
  other.add(&e);
  e.kill();
  EXPECT_EQ(other.recycle(none), &e);
  EXPECT_EQ(g.recycle(none), &c);
  EXPECT_EQ(g.recycle(none), nullptr);

  // Stopping to exist by writing the flag: the next update notices.
  d.exists = false;
  g.update(1.0 / 60);
  EXPECT_EQ(g.recycle(none), &d);
  // A member added already gone is there to recycle at once.
  flx::Group fresh;
  Tagged gone("gone");
  gone.kill();
  fresh.add(&a);
  fresh.add(&gone);
  EXPECT_EQ(fresh.recycle(none), &gone);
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
