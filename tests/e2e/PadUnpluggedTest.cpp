// A pad pulled out while its trigger draws the bow: everything it held is let go on that frame,
// so the bow is loosed (or, drawn too little, put away) instead of staying drawn until a click.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/SimRun.h"

namespace {

struct UnplugCase {
  const char* name;
  const char* draw;   // the script line (after its frame) that draws the bow
  int unplugAt;       // frame of the disconnect
  int arrowsLoosed;   // off the Bow's 1000
};

// The Bow charges 600 px/s in 3 s and shoots above 100: 80 frames draw it well past that, 20 do not.
const UnplugCase kCases[] = {
    {"trigger_as_button_drawn_far", "pad button down 0 RIGHT_TRIGGER", 90, 1},
    {"trigger_as_axis_drawn_far", "pad axis 0 righttrigger 1.0", 90, 1},
    {"trigger_as_button_drawn_little", "pad button down 0 RIGHT_TRIGGER", 30, 0},
};

TEST(PadUnplugged, WhatItHeldIsLetGoOnThatFrame) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string script = ::testing::TempDir() + std::string("unplug_") + c.name + ".txt";
    std::ofstream(script) << "2 pad connect 0\n10 " << c.draw << "\n" << c.unplugAt << " pad disconnect 0\n";
    for (const int frames : {c.unplugAt + 1, c.unplugAt + 120}) {
      const qhtest::SimRun run =
          qhtest::runSim({"--level", "1", "--frames", std::to_string(frames), "--input", script, "--report"});
      ASSERT_EQ(run.code, 0) << run.err;
      ASSERT_FALSE(run.report.is_null()) << run.out;
      const auto& jim = run.report.at("player");
      EXPECT_EQ(jim.at("power"), 0) << "frame " << frames;
      EXPECT_EQ(jim.at("ammo"), 1000 - c.arrowsLoosed) << "frame " << frames;
    }
  }
}

}  // namespace
