// The four bows: looks, names, placement, the arrows each shot launches, and the automatic's fire.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <vector>

#include "WeaponsFixture.h"
#include "ostrel/BowAutomatic.h"
#include "ostrel/BowBasic.h"
#include "ostrel/BowShotgun.h"
#include "ostrel/BowTriple.h"

namespace {

using ostrel::Arrow;
using ostrel::Bow;
using ostrel::BowAutomatic;
using ostrel::BowBasic;
using ostrel::BowShotgun;
using ostrel::BowTriple;
using ostrel::Team;
using weapons_test::WeaponsTest;

using BowVariants = WeaponsTest;

// The flight direction of an arrow in degrees, from its launch velocity.
double heading(const Arrow& a) { return std::atan2(a.velocity.y, a.velocity.x) * 180 / std::numbers::pi; }

std::vector<Arrow*> flyingArrows() {
  std::vector<Arrow*> out;
  ostrel::Character::arrowContainer->forEachOf([&](Arrow& a) {
    if (a.flying()) out.push_back(&a);
  });
  return out;
}

struct VariantCase {
  const char* name;
  std::function<Bow*()> make;
  double drawScale;
  int arrowsPerShot;
  std::vector<double> offsets;  // empty: random whole degrees in -10..10
};

TEST_F(BowVariants, EachShotLaunchesItsPatternAndCostsOneArrow) {
  const VariantCase cases[] = {
      {"Bow", [] { return flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 1000); }, 0.65, 1, {0}},
      {"Bow Triple", [] { return flx::make<BowTriple>(600, 5, 100, Team::PLAYER, 20); }, 0.7, 3,
       {0, 5, -5}},
      {"Bowtomatic", [] { return flx::make<BowAutomatic>(400, 0.2, 100, Team::PLAYER, 50); }, 0.3,
       1, {-5}},
      {"Shotbow", [] { return flx::make<BowShotgun>(400, 9, 20, Team::PLAYER, 10); }, 0.8, 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bow* bow = c.make();
    EXPECT_EQ(bow->getName(), c.name);
    EXPECT_EQ(bow->scale.x, c.drawScale);
    EXPECT_EQ(bow->scale.y, c.drawScale);
    // The scale is for drawing only: the box is the whole 47 x 24 frame.
    EXPECT_EQ(bow->width, 47);
    EXPECT_EQ(bow->height, 24);
    EXPECT_EQ(bow->origin.x, 23.5);
    EXPECT_EQ(bow->origin.y, 15);
    bow->setPosition(0, 0);
    EXPECT_EQ(bow->x, -10);
    EXPECT_EQ(bow->y, -5);

    bow->setPosition(200, 300);
    bow->angle = 120;  // as the last draw left it: aiming 30 degrees below the horizontal
    bow->power = 350;
    const int ammoBefore = bow->getAmmo();
    bow->release();
    const std::vector<Arrow*> shot = flyingArrows();
    ASSERT_EQ(static_cast<int>(shot.size()), c.arrowsPerShot);
    EXPECT_EQ(bow->getAmmo(), ammoBefore - 1);
    std::set<double> spreads;
    for (std::size_t i = 0; i < shot.size(); ++i) {
      const Arrow& a = *shot[i];
      const double offset = a.angle - 120;
      if (!c.offsets.empty()) {
        EXPECT_NEAR(offset, c.offsets[i], 1e-9) << "arrow " << i;
      } else {
        EXPECT_EQ(offset, std::round(offset));
        EXPECT_GE(offset, -10);
        EXPECT_LE(offset, 10);
      }
      spreads.insert(offset);
      EXPECT_NEAR(heading(a), 30 + offset, 1e-9);
      EXPECT_NEAR(a.velocity.length(), 350, 1e-9);
      EXPECT_EQ(a.x, bow->x + bow->origin.x);
      EXPECT_EQ(a.y, bow->y + bow->origin.y);
      EXPECT_EQ(a.getTeam(), Team::PLAYER);
      EXPECT_EQ(a.parent, bow);
    }
    if (c.offsets.empty()) {
      EXPECT_GT(spreads.size(), 1u) << "ten arrows, one direction";
    }
    EXPECT_FALSE(bow->charging);
    EXPECT_EQ(bow->power, 0);
    arrows().forEachOf([](Arrow& a) { a.finishKill(); });
  }
}

TEST_F(BowVariants, LastArrowOfATripleStillLaunchesThree) {
  auto* bow = flx::make<BowTriple>(600, 5, 100, Team::PLAYER, 1);
  bow->power = 600;
  bow->release();
  EXPECT_EQ(flying(), 3);
  EXPECT_EQ(bow->getAmmo(), 0);
  EXPECT_EQ(timesPlayed("assets/sounds/bow_release.wav"), 1);
}

TEST_F(BowVariants, ReleaseAtExactlyMinPowerLaunchesNothing) {
  auto* bow = flx::make<BowShotgun>(400, 9, 20, Team::PLAYER, 10);
  bow->power = 20;
  bow->release();
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(bow->getAmmo(), 10);
}

TEST_F(BowVariants, AutomaticFiresAtEachFullChargeWhileHeldUntilEmpty) {
  auto* bow = flx::make<BowAutomatic>(400, 0.2, 100, Team::PLAYER, 3);
  state().add(bow);
  bow->pullBack();
  std::vector<int> shotFrames;
  int lastAmmo = bow->getAmmo();
  for (int frame = 1; frame <= 90; ++frame) {
    step();
    if (bow->getAmmo() != lastAmmo) {
      shotFrames.push_back(frame);
      lastAmmo = bow->getAmmo();
    }
  }
  ASSERT_EQ(shotFrames.size(), 3u);
  // A full charge takes 0.2 s (12 frames); the per-frame sum lands a hair short of the top, so
  // the check at the start of the next update sees it a frame later.
  EXPECT_EQ(shotFrames[1] - shotFrames[0], 13);
  EXPECT_EQ(shotFrames[2] - shotFrames[1], 13);
  EXPECT_LE(shotFrames[0], 14);
  // The last arrow spent, the bow stays idle though fire is still held; pulling back clicks.
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(bow->power, 0);
  bow->pullBack();
  EXPECT_EQ(timesPlayed("assets/sounds/click.wav"), 1);
}

TEST_F(BowVariants, AutomaticLetGoShootsOnceMoreAboveMinPower) {
  auto* bow = flx::make<BowAutomatic>(400, 0.2, 100, Team::PLAYER, 50);
  state().add(bow);
  bow->pullBack();
  step(8);  // 267 of 400: past minPower, short of full
  bow->release();
  EXPECT_EQ(bow->getAmmo(), 49);
  step(30);
  EXPECT_EQ(bow->getAmmo(), 49);  // not charging any more, so no self-fire
}

}  // namespace
