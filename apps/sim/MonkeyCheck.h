// The judged monkey (--check): after every frame, the invariants whose breaking a player would
// call a bug, read from the game's public state from outside, as the report is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MonkeyHands.h"

namespace flx {
class Game;
class State;
}  // namespace flx
namespace ostrel {
class Bow;
class Player;
}  // namespace ostrel
class PlayState;

class MonkeyCheck final {
 public:
  struct Broken {
    std::string invariant;  // "stuck", "fire", "bounds", "keys", "sound-share", "mix-peak", "hud"
    std::string detail;
  };
  // One sound start of a frame, as the share rule reads it.
  struct SoundStart {
    std::string path;
    bool music = false;
    double volume = 0;     // as the mixer was given it
    double requested = 0;  // before the copies of its file started with it took their share
  };

  // Every event the monkey sends, before the frame that reads it.
  void input(const flx::InputEvent& e) { hands_.apply(e); }
  // After each frame, held ones too. `mixed` is everything captured so far (--audio-out), or
  // nullptr. The first broken invariant, else nullopt.
  std::optional<Broken> afterFrame(const flx::Game& game, const std::vector<std::int16_t>* mixed);

  // Frames the runner draws for the judge, which compares the HUD's picture with its count on
  // drawn frames: every PICTURE_EVERY-th (half a second), a small cost beside the updates.
  static constexpr std::uint64_t PICTURE_EVERY = 30;
  static bool wantsPicture(std::uint64_t frame) { return frame % PICTURE_EVERY == 0; }

  // The rules that need no game, for afterFrame and the tests.
  // Copies of one file started in one frame sound together as loud as the loudest of them:
  // each at least its requested volume x loudest / sum, none above its requested volume; music
  // and a copy alone (or beside silent ones) at exactly its requested volume.
  static std::optional<std::string> shareFault(std::span<const SoundStart> frameStarts);
  // A 16-bit sample at full scale, 32767 either way (the mix was clipped).
  static std::optional<std::string> peakFault(std::span<const std::int16_t> samples, std::size_t firstIndex);

  // Updated frames Jim must stand still, asked to move and free to, before he counts as stuck:
  // a third of a second, in which a walk from rest covers 30 px (6 in the air).
  static constexpr int STUCK_FRAMES = 20;
  // "Still": his box moved no more than this either way over those frames (a one-pixel jitter
  // is still standing still).
  static constexpr double STILL_PX = 1.01;
  // How far past the box the terrain is looked for when telling a wall from nothing.
  static constexpr double CONTACT_PX = 2;

 private:
  struct Still {
    double x;
    double y;
    bool free;  // input asked for a move that neither terrain nor ladder rules stop
    std::string asked;
  };
  struct BowStock {
    const ostrel::Bow* bow;
    int ammo;
  };

  void restart(const flx::State* state);
  std::optional<Broken> levelFrame(const PlayState& level, bool drawn);
  std::optional<std::string> stuck(const PlayState& level, const ostrel::Player& jim);
  std::optional<std::string> fire(const ostrel::Player& jim);
  std::optional<std::string> bounds(const PlayState& level);
  std::optional<std::string> hud(const PlayState& level, const ostrel::Player& jim, bool drawn);
  // The game's held keys against the hands'.
  std::optional<std::string> keys() const;
  // The sound log's starts since the last updated frame, against the share rule.
  std::optional<std::string> sounds();

  MonkeyHands hands_;
  const flx::State* state_ = nullptr;  // the state the trackers below were filled in
  std::uint64_t updates_ = 0;
  std::uint64_t draws_ = 0;
  std::size_t samplesSeen_ = 0;
  std::size_t soundsSeen_ = 0;
  std::vector<SoundStart> starts_;
  std::deque<Still> still_;
  std::vector<BowStock> stock_;
};
