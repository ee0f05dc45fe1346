// Sounds on the frame clock: play rules, the start log, the music track across switches, copies
// started together, and the mixed output taken in step with the frames.
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/AudioCapture.h"
#include "engine/audio/AudioDevice.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace {
// A mono 22050 Hz WAV of `seconds` (0.1 s unless told) written into a temporary asset root.
std::string writeFixtureRoot(const std::string& name = "sound_root", double seconds = 0.1) {
  const std::string root = ::testing::TempDir() + name + "/";
  std::filesystem::create_directories(root + "assets/sounds");
  const int rate = 22050;
  const int samples = static_cast<int>(rate * seconds);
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
  // More sounds of the same missing file, as every enemy of a level has: still one line a file.
  flx::Sound again;
  flx::Sound third;
  again.loadEmbedded("assets/sounds/nothing_here.wav");
  third.loadEmbedded("assets/sounds/nothing_here.wav");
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
  EXPECT_TRUE(flx::platform::audio::musicPlaying()) << "the track streams, the one-shot of the same file does not";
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
  EXPECT_FALSE(flx::platform::audio::musicPlaying());
}

// The menu tune is preloaded as its file and streamed: it plays, for its real length, and a
// second start of the track stops nothing but itself.
TEST(Sound, PreloadedMenuTuneStreamsForItsLength) {
  qhtest::TestGame tg;
  tg.start<qhtest::FixtureState>();
  flx::G::sound.playMusic("assets/sounds/menu.mp3", 1, false);
  flx::Sound* music = flx::G::sound.music;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(flx::platform::audio::musicPlaying());
  EXPECT_GT(music->length(), 10.0) << "a tune, not the silent fallback length";
  flx::G::sound.playMusic("assets/sounds/menu.mp3", 1, false);
  EXPECT_TRUE(flx::platform::audio::musicPlaying());
  music->stop();
  EXPECT_FALSE(flx::platform::audio::musicPlaying());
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

TEST(Sound, CopiesOfOneFileStartedInOneFrameShareItsVolume) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  flx::G::sound.clearLog();
  flx::Sound copies[3];
  for (flx::Sound& s : copies) s.loadEmbedded("assets/sounds/beep.wav");
  copies[0].play();
  EXPECT_DOUBLE_EQ(copies[0].burstShare(), 1);
  copies[1].play();
  copies[2].play();
  copies[2].play(true);  // the same sound again: still three copies
  for (const flx::Sound& s : copies) EXPECT_DOUBLE_EQ(s.effectiveVolume(), 1.0 / 3);
  // Another file in the same frame is a lone start; every start is still logged.
  flx::Sound other;
  other.loadEmbedded("assets/sounds/missing.wav");
  other.play();
  EXPECT_DOUBLE_EQ(other.burstShare(), 1);
  // Every start is logged, at the volume it is now heard at.
  const auto& log = flx::G::sound.log();
  ASSERT_EQ(log.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(log[i].volume, 1.0 / 3) << i;
  EXPECT_DOUBLE_EQ(log[4].volume, 1);
  // A copy started a frame later is heard whole; the earlier ones keep their share while they play.
  tg.step();
  flx::Sound later;
  later.loadEmbedded("assets/sounds/beep.wav");
  later.play();
  EXPECT_DOUBLE_EQ(later.burstShare(), 1);
  EXPECT_DOUBLE_EQ(copies[0].burstShare(), 1.0 / 3);
  copies[0].play(true);
  EXPECT_DOUBLE_EQ(copies[0].burstShare(), 0.5);  // now one of two in this frame
  EXPECT_DOUBLE_EQ(later.burstShare(), 0.5);
  // Without a capture there is nothing to take.
  flx::log::setEcho(false);
  flx::log::clear();
  std::vector<std::int16_t> mixed;
  EXPECT_FALSE(flx::platform::audio::mixFrame(mixed));
  EXPECT_TRUE(mixed.empty());
  EXPECT_EQ(flx::log::lines(), std::vector<std::string>{"sound: no capture, the mixer was not opened for one"});
  flx::log::setEcho(true);
}

// Copies of one file started in one frame, each with its volume and its distance from the
// listener (proximity radius 100); what each is heard at.
struct BurstCase {
  const char* name;
  std::vector<double> volumes;
  std::vector<double> distances;  // < 0: no proximity
  std::vector<double> heard;
};

const BurstCase kBursts[] = {
    {"alone: its own volume", {0.7}, {-1}, {0.7}},
    {"beside two silent copies: exactly its own volume", {0.6, 0, 0}, {-1, -1, -1}, {0.6, 0, 0}},
    {"beside two copies out of earshot", {0.6, 1, 1}, {0, 150, 100}, {0.6, 0, 0}},
    {"equal copies: a half each", {0.5, 0.5}, {-1, -1}, {0.25, 0.25}},
    {"unequal: together as loud as the loudest", {0.8, 0.4}, {-1, -1}, {0.8 * 0.8 / 1.2, 0.4 * 0.8 / 1.2}},
    {"after proximity: a near copy outweighs a far one", {1, 1}, {25, 75}, {0.75 * 0.75, 0.25 * 0.75}},
};

TEST(Sound, CopiesStartedTogetherSoundAsLoudAsTheLoudestAlone) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  flx::Object listener;
  for (const BurstCase& c : kBursts) {
    SCOPED_TRACE(c.name);
    tg.step();  // a frame of its own
    flx::G::sound.clearLog();
    std::vector<std::unique_ptr<flx::Sound>> copies;
    for (std::size_t i = 0; i < c.volumes.size(); ++i) {
      copies.push_back(std::make_unique<flx::Sound>());
      flx::Sound& s = *copies.back();
      s.loadEmbedded("assets/sounds/beep.wav");
      s.volume = c.volumes[i];
      s.play();
      // As the game places its sounds: just after starting them.
      if (c.distances[i] >= 0) s.proximity(c.distances[i], 0, &listener, 100);
    }
    const auto& log = flx::G::sound.log();
    ASSERT_EQ(log.size(), copies.size());
    double loudest = 0;
    double together = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      EXPECT_DOUBLE_EQ(copies[i]->effectiveVolume(), c.heard[i]) << i;
      EXPECT_DOUBLE_EQ(log[i].volume, c.heard[i]) << i;
      // The log keeps what the copy asked for before sharing.
      EXPECT_DOUBLE_EQ(log[i].requested, copies[i]->requestedVolume()) << i;
      loudest = std::max(loudest, log[i].requested);
      together += log[i].volume;
    }
    EXPECT_NEAR(together, loudest, 1e-12);
    // A copy heard beside nothing louder keeps its volume to the bit.
    if (c.heard[0] == c.volumes[0]) {
      EXPECT_EQ(copies[0]->effectiveVolume(), c.volumes[0]);
    }
  }
}

TEST(Sound, FreedSoundsLeaveTheOthersPlayingInAnyOrder) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  const std::size_t before = flx::G::sound.soundCount();
  std::vector<std::unique_ptr<flx::Sound>> sounds;
  for (int i = 0; i < 6; ++i) {
    sounds.push_back(std::make_unique<flx::Sound>());
    sounds.back()->loadEmbedded("assets/sounds/beep.wav", true);
    sounds.back()->play();
  }
  // Freed from the middle, then, once the list has closed up, one that moved and the last.
  const std::vector<std::vector<int>> rounds = {{1, 3}, {4, 5}, {0}};
  for (const auto& freed : rounds) {
    std::vector<double> times;
    for (const auto& s : sounds) times.push_back(s ? s->time() : 0);
    for (int i : freed) sounds[static_cast<std::size_t>(i)].reset();
    tg.step();
    std::size_t left = 0;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      if (!sounds[i]) continue;
      ++left;
      EXPECT_GT(sounds[i]->time(), times[i]) << "sound " << i << " stopped advancing";
    }
    EXPECT_EQ(flx::G::sound.soundCount(), before + left);
  }
}

TEST(Sound, CopyFreedInItsStartFrameLeavesTheShareToTheRest) {
  const std::string root = writeFixtureRoot();
  qhtest::TestGame tg;
  flx::assets::setRoot(root);
  tg.start<qhtest::FixtureState>();
  auto copies = std::make_unique<flx::Sound[]>(3);
  for (int i = 0; i < 3; ++i) {
    copies[i].loadEmbedded("assets/sounds/beep.wav");
    copies[i].play();
  }
  auto doomed = std::make_unique<flx::Sound>();
  doomed->loadEmbedded("assets/sounds/beep.wav");
  doomed->play();
  EXPECT_DOUBLE_EQ(copies[0].burstShare(), 0.25);
  doomed.reset();
  // A copy started after it in the same frame counts only the living.
  flx::Sound late;
  late.loadEmbedded("assets/sounds/beep.wav");
  late.play();
  EXPECT_DOUBLE_EQ(late.burstShare(), 0.25);
  EXPECT_DOUBLE_EQ(copies[2].burstShare(), 0.25);
}

TEST(Sound, SamePathFromAnotherRootLoadsThatRootsFile) {
  const std::string shortRoot = writeFixtureRoot("sound_root_short", 0.1);
  const std::string longRoot = writeFixtureRoot("sound_root_long", 0.3);
  qhtest::TestGame tg;
  tg.start<qhtest::FixtureState>();
  struct Case {
    const std::string* root;
    double seconds;
  };
  const Case cases[] = {{&shortRoot, 0.1}, {&longRoot, 0.3}, {&shortRoot, 0.1}};
  for (const Case& c : cases) {
    flx::assets::setRoot(*c.root);
    flx::Sound s;
    s.loadEmbedded("assets/sounds/beep.wav");
    EXPECT_NEAR(s.length(), c.seconds, 0.001) << *c.root;
  }
}

namespace {
// A game whose mixer is paced by its frames; every frame's output is kept.
struct CapturedGame {
  explicit CapturedGame(const std::string& root) {
    flx::GameConfig config;
    config.root = root;
    config.seed = 7;
    config.platform.captureAudio = true;
    game = std::make_unique<flx::Game>(config);
    flx::G::switchState(std::make_unique<qhtest::FixtureState>());
    step(1);
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      game->step();
      EXPECT_TRUE(flx::platform::audio::mixFrame(mixed));
    }
  }
  int peak(std::size_t from = 0) const {
    int p = 0;
    for (std::size_t i = from; i < mixed.size(); ++i) p = std::max(p, std::abs(static_cast<int>(mixed[i])));
    return p;
  }
  std::unique_ptr<flx::Game> game;
  std::vector<std::int16_t> mixed;  // 44.1 kHz, left and right interleaved
};

constexpr int SAMPLES_PER_FRAME = 44100 / 60;  // per channel
constexpr int BLOCK = 1024;                     // what the mixer makes at a time
constexpr int FIXTURE_PEAK = 8000;              // the beep's amplitude in its file
}  // namespace

TEST(SoundCapture, KeepsStepWithTheFramesAndStartsASoundInTheNextBlock) {
  CapturedGame g(writeFixtureRoot());
  ASSERT_TRUE(flx::platform::audio::capturing());
  g.step(19);
  // 20 frames: a third of a second of sound, give or take the block being mixed ahead.
  const std::size_t frames20 = g.mixed.size() / 2;
  EXPECT_GE(frames20, 20u * SAMPLES_PER_FRAME);
  EXPECT_LT(frames20, 20u * SAMPLES_PER_FRAME + BLOCK);
  EXPECT_EQ(g.peak(), 0);
  // A start now is heard from the first block mixed after it, from that block's first samples.
  flx::G::sound.play("assets/sounds/beep.wav");
  g.step(1);
  std::size_t first = g.mixed.size();
  for (std::size_t i = 0; i < g.mixed.size(); ++i) {
    if (g.mixed[i] != 0) {
      first = i;
      break;
    }
  }
  EXPECT_GE(first, frames20 * 2);
  EXPECT_LT(first, frames20 * 2 + 8);
  // Past its 0.1 s it is silent again, and the capture still keeps pace.
  g.step(20);
  const std::size_t end = (frames20 + 44100 / 10 + BLOCK) * 2;
  ASSERT_LT(end, g.mixed.size());
  EXPECT_EQ(g.peak(end), 0);
  EXPECT_GE(g.mixed.size() / 2, 41u * SAMPLES_PER_FRAME);
  EXPECT_LT(g.mixed.size() / 2, 41u * SAMPLES_PER_FRAME + BLOCK);
}

// Copies of one file started together are heard as one, at the mix's headroom: however many
// copies, the beep peaks at its amplitude in the file times the headroom.
TEST(SoundCapture, CopiesStartedTogetherPeakAsOneAtTheMixHeadroom) {
  const std::string root = writeFixtureRoot();
  for (int copies : {1, 2, 10}) {
    SCOPED_TRACE(copies);
    CapturedGame g(root);
    for (int i = 0; i < copies; ++i) flx::G::sound.play("assets/sounds/beep.wav");
    g.step(10);
    EXPECT_NEAR(g.peak(), FIXTURE_PEAK * flx::platform::audio::MIX_HEADROOM, FIXTURE_PEAK / 20);
  }
}
