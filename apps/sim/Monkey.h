// The soak monkey: seeded random keyboard, mouse and gamepad input for as long as the runner
// runs, from the title through the menus and the levels, with a line of memory at every start
// of a level.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"

class Monkey final {
 public:
  // `winScripts` is the folder of the recorded winning runs (win_levelN.txt); now and then the
  // monkey plays one when its level starts, so wins happen too. Empty or missing: never.
  Monkey(std::uint64_t seed, std::string winScripts, std::ostream& out);

  // Watches what the last frame did, then makes up the input of `frame` and queues it.
  void step(std::uint64_t frame, const flx::Game& game, flx::platform::ScriptPlayer& player);
  // Told of every event the monkey sends, in order, as it queues it (the judge's record).
  std::function<void(const flx::InputEvent&)> onSend;
  // The closing line: frames, level starts, deaths, wins, restarts, menu trips and memory.
  void finish(std::uint64_t frames);

  // Resident memory of the process now, in kB (0 when it cannot be read).
  static long residentKb();
  // The folder of the recorded winning runs for the asset root `root`: its tests/e2e, or, for a
  // build whose assets link to the source tree, that tree's. Empty when neither has them, with
  // `why` saying so.
  static std::string findWinRuns(const std::string& root, std::string& why);

 private:
  struct Release {
    std::uint64_t frame;
    flx::InputEvent event;
  };
  void observe(std::uint64_t frame, const flx::Game& game);
  void menuInput(std::uint64_t frame);
  void playInput(std::uint64_t frame);
  void padInput(std::uint64_t frame);
  // Sends `down` now and its release `hold` frames later.
  void press(std::uint64_t frame, flx::InputEvent down, flx::InputEvent::Kind upKind, int hold);
  void pressKey(std::uint64_t frame, flx::Key key, int hold);
  void pressAnyKey(std::uint64_t frame, int hold);  // any key the game has a name for
  void moveMouse();                                 // to a random point of the picture
  void send(flx::InputEvent e) { pending_.push_back(e); }
  void releaseAll(std::uint64_t frame);
  // Now and then the window loses the focus for a while, most often with a shot being drawn:
  // whatever falls due meanwhile is let go while the game is away.
  void focusInput(std::uint64_t frame);
  bool firing() const;  // a press of the left button is waiting for its release
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937_64 rng_;
  std::string winScripts_;
  std::ostream& out_;
  std::vector<Release> releases_;
  std::vector<flx::InputEvent> pending_;
  bool padConnected_[2] = {false, false};
  // The winning run being played, with the frame its level started on.
  std::optional<flx::InputScript> winRun_;
  std::uint64_t winStart_ = 0;
  std::size_t winNext_ = 0;
  // What the winning run holds down now, let go when the monkey takes over half-way (so the
  // random input starts deep in the level, by its ladders and doors, not only by the horse).
  std::vector<flx::InputEvent> winHeld_;
  // Lets go of what the winning run holds and ends it.
  void takeOver();

  std::uint64_t awayUntil_ = 0;  // the frame the window gets the focus back; 0 while it has it
  int focusTrips_ = 0;
  int takeOvers_ = 0;

  std::uint64_t switchesSeen_ = 0;
  std::string lastTarget_;
  bool wasDead_ = false;
  bool hadWon_ = false;
  int levelStarts_ = 0;
  int deaths_ = 0;
  int wins_ = 0;
  int restarts_ = 0;
  int menuTrips_ = 0;
  long memoryAt10_ = 0;
  long memoryAt100_ = 0;
  long memoryLast_ = 0;
};
