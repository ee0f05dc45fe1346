// The game loop: the fixed 60 Hz frame (see engine/README.md), state switches, real-time and headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/platform/Platform.h"

namespace flx {

class State;

struct GameConfig {
  platform::Config platform;  // its icon is given as an asset path
  std::string root;           // asset root; empty = the executable's own directory
  std::uint64_t seed = 0;     // 0 = seeded from the clock
  bool preload = true;        // read every manifest asset before the first state
};

// One state switch as the report shows it.
struct SwitchRecord {
  std::uint64_t frame;  // the frame whose step 2 made the switch
  std::string target;   // className() of the new state
};

class Game final {
 public:
  // Starts the platform and audio, sets the seed and the asset root. Only one Game at a time.
  explicit Game(GameConfig config);
  // Frees the state, the cache and the platform.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Reads the manifest and every asset in it, drawing a progress bar as it goes.
  void preload();
  // Runs one frame: events, switch, preUpdate, managers, state update, cameras, then the draw
  // unless `draw` is false. While the window is away (platform::held()) a frame only reads its
  // events: nothing updates or draws.
  void step(bool draw = true);
  void step(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  // The real-time loop (window): 60 updates per second, until closed (or, when maxFrames is not
  // 0, until that many frames have run). Frames that fell behind run their updates and then one
  // picture is drawn; at most MAX_CATCH_UP updates go into one picture, the rest of the delay is
  // dropped. While the window is away the loop waits, and its clock does not count that time.
  // The loop itself is the platform's (platform::runLoop): on the desktop it is ours and sleeps
  // between passes, in the browser the page calls one pass per animation frame and never returns.
  void run(std::uint64_t maxFrames = 0);
  static constexpr int MAX_CATCH_UP = 5;
  // One pass of run()'s loop: the updates real time owes (at most MAX_CATCH_UP, the last one drawn),
  // or one held frame; then, when `mayWait`, the sleep until the next frame is due. False once the
  // loop is over (quit, or maxFrames reached).
  bool runPass(bool mayWait);
  // Where run() reads the time and how it waits (the platform's clock; tests give their own).
  std::function<double()> clock;
  std::function<void(double seconds)> sleep;

  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  std::uint64_t frame() const { return frame_; }
  // Frames that updated, and pictures drawn.
  std::uint64_t updates() const { return updates_; }
  std::uint64_t draws() const { return draws_; }
  // Switches made so far and the latest one (frame 0, no target, before the first). The game
  // keeps no list of them: a session of thousands of restarts ends with the memory it began
  // with; a caller that wants them all collects them through onSwitch.
  std::uint64_t switchCount() const { return switchCount_; }
  const SwitchRecord& lastSwitch() const { return lastSwitch_; }
  const GameConfig& config() const { return config_; }

  // Called at the start of each frame, before its events are read, with that frame's number
  // (the runner queues scripted input here).
  std::function<void(std::uint64_t frame)> beforeFrame;
  // Called after each frame's draw (screenshots).
  std::function<void(std::uint64_t frame)> afterFrame;
  // Asked for frames a catch-up batch would leave undrawn: true draws the frame anyway, so a
  // screenshot of that frame shows that frame and not the last picture drawn before it.
  std::function<bool(std::uint64_t frame)> mustDraw;
  // Called at each switch, before the new state's create() (the runner's report lists them).
  std::function<void(const SwitchRecord&)> onSwitch;

  // Seconds the last frame spent in update (steps 1-6) and in draw (step 7).
  double lastUpdateSeconds() const { return updateSeconds_; }
  double lastDrawSeconds() const { return drawSeconds_; }

  // Engine internals used by flx::G.
  State* state() const { return state_.get(); }
  void requestSwitch(std::unique_ptr<State> next) { pending_ = std::move(next); }

 private:
  void applySwitch();
  void draw();

  GameConfig config_;
  std::unique_ptr<State> state_;
  std::unique_ptr<State> pending_;
  SwitchRecord lastSwitch_{0, {}};
  std::uint64_t switchCount_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t updates_ = 0;
  std::uint64_t draws_ = 0;
  bool quit_ = false;
  double updateSeconds_ = 0;
  double drawSeconds_ = 0;
  // run()'s clock between passes.
  struct Loop {
    double previous = 0;
    double lag = 0;
    std::uint64_t maxFrames = 0;
  };
  Loop loop_;
};

}  // namespace flx

namespace flx::assets {

// Reads one manifest entry into the engine's caches (images into flx::G::bitmap as persistent,
// sounds decoded, text kept). A missing file: one trace line naming it. The loop owns it, being
// the one module that sees every cache.
void preloadEntry(const Entry& entry);

}  // namespace flx::assets
