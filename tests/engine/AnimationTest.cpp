// Animation play rules: no restart unless forced or finished, looping, rate 0, unknown names.
#include "engine/gfx/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"

namespace {
// Each update gets one fixed frame time, so the tests count in game frames.
void advance(flx::AnimationController& a, int frames) {
  for (int i = 0; i < frames; ++i) a.update(flx::G::elapsed);
}
}  // namespace

TEST(Animation, PlaySameNameDoesNotRestartUnlessForcedOrFinished) {
  flx::AnimationController a;
  a.add("walk", {4, 5, 6, 7}, 10, true);
  a.add("die", {10, 11, 12}, 10, false);
  a.play("walk");
  // The index is the sheet frame from the list, not the position in it.
  EXPECT_EQ(a.frameIndex, 4);
  advance(a, 13);  // 0.2166 s at 10 fps: two advances
  EXPECT_EQ(a.frameIndex, 6);
  a.play("walk");
  EXPECT_EQ(a.frameIndex, 6) << "same animation, not forced: keeps running";
  a.play("walk", true);
  EXPECT_EQ(a.frameIndex, 4) << "forced: back to the first frame";

  // Another name takes over at once, even though the looping walk never finishes.
  a.play("die");
  EXPECT_EQ(a.name, "die");
  EXPECT_EQ(a.frameIndex, 10);
  advance(a, 30);  // 0.5 s: past the end
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(a.frameIndex, 12) << "a non-looping animation rests on its last frame";
  a.play("die");
  EXPECT_FALSE(a.finished) << "a finished animation restarts without force";
  EXPECT_EQ(a.frameIndex, 10);
}

TEST(Animation, LoopingWrapsAndNeverFinishes) {
  flx::AnimationController a;
  a.add("spin", {0, 1, 2}, 60, true);
  a.play("spin");
  // At 60 fps each update moves one frame: three updates wrap from 0 back to 0, and four more end
  // on 1.
  advance(a, 3);
  EXPECT_EQ(a.frameIndex, 0);
  advance(a, 4);
  EXPECT_EQ(a.frameIndex, 1);
  EXPECT_FALSE(a.finished);
}

TEST(Animation, FinishCallbackFiresOnceAtTheEnd) {
  flx::AnimationController a;
  int calls = 0;
  a.finishCallback = [&](const std::string& n) {
    EXPECT_EQ(n, "once");
    ++calls;
  };
  a.add("once", {1, 2}, 30, false);
  a.play("once");
  // Two frames at 30 fps are over after about four updates; the rest would show a callback that
  // fires again.
  advance(a, 20);
  EXPECT_EQ(calls, 1);
}

TEST(Animation, RateZeroHoldsAHandSetFrame) {
  flx::AnimationController a;
  // With rate 0 time never moves the frame or finishes the animation, so a repeated play counts as
  // still running and leaves the frame alone.
  a.add("drawback", {0, 1, 2, 3, 4, 5}, 0, false);
  a.play("drawback");
  a.frameIndex = 3;
  advance(a, 100);
  EXPECT_EQ(a.frameIndex, 3);
  a.play("drawback");  // the bow calls this every pull: it must not reset the hand-set frame
  EXPECT_EQ(a.frameIndex, 3);
  EXPECT_FALSE(a.finished);
}

TEST(Animation, UnknownNameIsTracedAndChangesNothing) {
  // The log is shared, so it is emptied first for the count of one line to mean this test's own
  // message.
  flx::log::clear();
  flx::log::setEcho(false);
  flx::AnimationController a;
  a.add("idle", {7}, 5);
  a.play("idle");
  a.play("jump");
  EXPECT_EQ(a.name, "idle");
  EXPECT_EQ(a.frameIndex, 7);
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("jump"), std::string::npos);
  // Echo is a global setting, so it is turned on again for the tests that follow.
  flx::log::setEcho(true);
}
