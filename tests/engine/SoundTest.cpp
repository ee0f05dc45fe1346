// Sounds on the frame clock: play rules, the start log, the music track across switches.
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace {
// A 0.1 s mono 22050 Hz WAV written into a temporary asset root.
std::string writeFixtureRoot() {
  const std::string root = ::testing::TempDir() + "sound_root/";
  std::filesystem::create_directories(root + "assets/sounds");
  const int rate = 22050;
  const int samples = rate / 10;
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
  FILE* f = std::fopen((root + "assets/sounds/beep.wav").c_str(), "wb");
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  std::fwrite(pcm.data(), 2, pcm.size(), f);
  std::fclose(f);
  return root;
}
}  // namespace

TEST(Sound, PlayLeavesAPlayingSoundAloneUnlessForcedAndEndsOnTheFrameClock) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  auto* state = tg.start<qhtest::FixtureState>();
  (void)state;
  flx::G::sound.clearLog();
  flx::Sound s;
  s.loadEmbedded("assets/sounds/beep.wav");
  EXPECT_NEAR(s.length(), 0.1, 0.001);
  s.play();
  tg.step(2);
  s.play();  // still playing: no restart, no log entry
  EXPECT_EQ(flx::G::sound.log().size(), 1u);
  EXPECT_GT(s.time(), 0);
  s.play(true);
  EXPECT_EQ(s.time(), 0);
  EXPECT_EQ(flx::G::sound.log().size(), 2u);
  tg.step(5);
  EXPECT_TRUE(s.playing());
  tg.step(2);  // 7 frames = 0.117 s > 0.1 s
  EXPECT_FALSE(s.playing());
  s.play();
  EXPECT_EQ(flx::G::sound.log().size(), 3u);
  s.stop();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(s.time(), 0);
}

TEST(Sound, MissingFileIsTracedAndStillPlaysSilentlyAndLogged) {
  qhtest::TestGame tg;
  tg.start<qhtest::FixtureState>();
  flx::log::clear();
  flx::log::setEcho(false);
  flx::G::sound.clearLog();
  flx::Sound s;
  s.loadEmbedded("assets/sounds/nothing_here.wav");
  s.play();
  EXPECT_TRUE(s.playing());
  ASSERT_EQ(flx::G::sound.log().size(), 1u);
  EXPECT_EQ(flx::G::sound.log()[0].path, "assets/sounds/nothing_here.wav");
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0], "sound: cannot read assets/sounds/nothing_here.wav (missing)");
  flx::log::setEcho(true);
}

TEST(Sound, MusicSurvivesStateSwitchesWhileOneShotsStop) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  flx::G::sound.clearLog();
  flx::G::sound.playMusic("assets/sounds/beep.wav", 0.6);
  flx::Sound* shot = flx::G::sound.play("assets/sounds/beep.wav", 0.5, true);
  flx::Sound* music = flx::G::sound.music;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->looped);
  tg.start<qhtest::FixtureState>();
  EXPECT_EQ(flx::G::sound.music, music);
  EXPECT_TRUE(music->playing());
  EXPECT_FALSE(shot->playing());
  tg.step(30);  // looped past its length
  EXPECT_TRUE(music->playing());
  const auto& log = flx::G::sound.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].music);
  EXPECT_DOUBLE_EQ(log[0].volume, 0.6);
  EXPECT_FALSE(log[1].music);
  EXPECT_EQ(log[1].frame, 1u);
  music->stop();
  EXPECT_FALSE(music->playing());
}

TEST(Sound, MasterVolumeScalesEverySound) {
  qhtest::TestGame tg;
  flx::Sound s;
  s.volume = 0.5;
  flx::G::sound.volume = 0.5;
  EXPECT_DOUBLE_EQ(s.effectiveVolume(), 0.25);
  flx::G::sound.muted = true;
  EXPECT_DOUBLE_EQ(s.effectiveVolume(), 0);
  flx::G::sound.muted = false;
  flx::G::sound.volume = 1;
}

TEST(Sound, OneShotsStillStopAtSwitchesInALaterGame) {
  const std::string root = writeFixtureRoot();
  { qhtest::TestGame first; }  // a game that ran and ended in this process (the runner's tests do this)
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  flx::Sound* shot = flx::G::sound.play("assets/sounds/beep.wav", 0.5, true);
  ASSERT_TRUE(shot->playing());
  tg.start<qhtest::FixtureState>();
  EXPECT_FALSE(shot->playing());
}
