// The soak monkey: made-up input by the game's own devices, chosen by what is on the screen.
#include "Monkey.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "LevelHook.h"
#include "PlayState.h"
#include "engine/core/G.h"
#include "engine/core/State.h"
#include "engine/platform/NativePath.h"
#include "engine/platform/Platform.h"
#include "ostrel/Player.h"

namespace {
using flx::GamepadInputID;
using flx::InputEvent;
using flx::Key;
using Kind = InputEvent::Kind;

// Every key the game knows by name, for the odd press of anything at all.
std::vector<Key> namedKeys() {
  std::vector<Key> keys;
  for (int code = 0; code < flx::KEY_CODE_LIMIT; ++code) {
    const auto k = static_cast<Key>(code);
    // Codes without a name are passed over, so a random pick lands on a key that keyName() can
    // name.
    if (!flx::keyName(k).empty()) keys.push_back(k);
  }
  return keys;
}

}  // namespace

// Every random choice of the monkey draws from rng_, so the order of the draws is part of what a
// seed means: one added or removed shifts all that follow. `out` is kept by reference and must
// outlive the monkey.
Monkey::Monkey(std::uint64_t seed, std::string winScripts, std::ostream& out)
    : rng_(seed), winScripts_(std::move(winScripts)), out_(out) {}

std::string Monkey::findWinRuns(const std::string& root, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Finding the first level's run is enough to accept a folder; observe() looks for each level's
  // own file later. With `ec` passed, a failed lookup counts as absent instead of throwing.
  const auto hasRuns = [&ec](const fs::path& folder) { return fs::is_regular_file(folder / "win_level1.txt", ec); };
  // `root` is joined as plain text, so it has to be empty or end in a separator.
  const fs::path here = flx::files::native(root + "tests/e2e");
  if (hasRuns(here)) return root + "tests/e2e";
  // A build's asset root links assets/ to the source tree, where the recorded runs are.
  const fs::path assets = fs::canonical(flx::files::native(root + "assets"), ec);
  if (!ec) {
    // canonical() has resolved the links: assets that really live in /src/assets give
    // /src/tests/e2e.
    const fs::path source = assets.parent_path() / "tests" / "e2e";
    if (hasRuns(source)) return source.generic_string();
  }
  why = "no recorded winning runs (tests/e2e/win_levelN.txt) under " + root +
        " nor beside its assets; the monkey takes over no level (give --root the source tree)";
  return {};
}

long Monkey::residentKb() { return static_cast<long>(flx::platform::residentMemoryKb()); }

void Monkey::observe(std::uint64_t frame, const flx::Game& game) {
  // A frame makes one switch at most, and the monkey looks after every frame.
  if (switchesSeen_ < game.switchCount()) {
    switchesSeen_ = game.switchCount();
    const std::string& target = game.lastSwitch().target;
    if (lastTarget_ == "PlayState" && target == "PlayState") ++restarts_;
    // hadWon_ still speaks of the level being left, as it is cleared further down. Leaving after a
    // win is therefore not a menu trip.
    if (lastTarget_ == "PlayState" && target != "PlayState" && !hadWon_) ++menuTrips_;
    if (target == "PlayState") {
      ++levelStarts_;
      memoryLast_ = residentKb();
      // The count passes 10 once, so this keeps the figure of that very start; memoryLast_ moves
      // on with each start.
      if (levelStarts_ == 10) memoryAt10_ = memoryLast_;
      if (levelStarts_ == 100) memoryAt100_ = memoryLast_;
      char line[160];
      std::snprintf(line, sizeof line, "monkey: level start %d (level %d) at frame %llu: %.1f MB", levelStarts_,
                    PlayState::levelOn, static_cast<unsigned long long>(frame), memoryLast_ / 1024.0);
      out_ << line << "\n";
      out_.flush();  // a long soak shows its progress as it goes
      wasDead_ = hadWon_ = false;
      takeOver();  // a run of the last level lets go of what it held
      // Now and then the recorded winning run of the level, from a clean start of input.
      if (!winScripts_.empty() && chance(0.25)) {
        const std::string path = winScripts_ + "/win_level" + std::to_string(PlayState::levelOn) + ".txt";
        std::error_code ec;
        if (std::filesystem::is_regular_file(flx::files::native(path), ec)) {
          winRun_ = flx::InputScript::load(path);
          winHeld_.clear();
          // Script frames count from here: this step is already frame 1 of the run, and events
          // recorded at frame 0 are passed over unsent.
          winStart_ = frame - 1;
          winNext_ = 0;
          // These releases enter the queue before the run's first events, which step() adds later
          // in the same frame.
          releaseAll(frame);
          flx::G::random.setSeed(1);  // the seed the run was recorded with
        }
      }
    }
    lastTarget_ = target;
  }
  if (const PlayState* s = currentPlayState(); s != nullptr && s->jim != nullptr) {
    // A change from alive to dead is counted, not the state, so a death lasting 60 frames adds
    // one. Wins are counted the same way.
    if (s->jim->dead && !wasDead_) ++deaths_;
    if (s->jim->hasWon && !hadWon_) ++wins_;
    wasDead_ = s->jim->dead;
    hadWon_ = s->jim->hasWon;
  }
}

void Monkey::press(std::uint64_t frame, InputEvent down, Kind upKind, int hold) {
  send(down);
  // The release is a copy of the press, so it names the same key, button and pad.
  InputEvent up = down;
  up.kind = upKind;
  // A hold of 3 begun at frame 100 is let go in step 103. The lower limit of 1 also keeps a
  // negative hold from wrapping into a huge unsigned frame.
  releases_.push_back({frame + static_cast<std::uint64_t>(std::max(1, hold)), up});
}

void Monkey::pressKey(std::uint64_t frame, Key key, int hold) {
  InputEvent e;
  e.kind = Kind::KEY_DOWN;
  e.key = key;
  press(frame, e, Kind::KEY_UP, hold);
}

void Monkey::pressAnyKey(std::uint64_t frame, int hold) {
  // The list is built on the first call and kept. It must not be empty, or between() would get the
  // range 0 to -1.
  static const std::vector<Key> keys = namedKeys();
  pressKey(frame, keys[static_cast<std::size_t>(between(0, static_cast<int>(keys.size()) - 1))], hold);
}

void Monkey::moveMouse() {
  InputEvent move;
  move.kind = Kind::MOUSE_MOVE;
  move.x = between(0, flx::G::width - 1);
  move.y = between(0, flx::G::height - 1);
  send(move);
}

void Monkey::releaseAll(std::uint64_t frame) {
  for (const Release& r : releases_) send(r.event);
  releases_.clear();
  // Axis moves leave no entry in releases_, so a stick or trigger would stay where it was unless
  // it is set to 0 here.
  for (int pad = 0; pad < 2; ++pad) {
    if (!padConnected_[pad]) continue;
    for (int axis = 0; axis < flx::GAMEPAD_AXIS_COUNT; ++axis) {
      InputEvent e;
      e.kind = Kind::PAD_AXIS;
      e.pad = pad;
      e.axis = static_cast<flx::GamepadAxis>(axis);
      e.value = 0;
      send(e);
    }
  }
  (void)frame;
}

void Monkey::takeOver() {
  // winHeld_ holds key and mouse presses and nothing else, so two kinds of release cover it. With
  // no run going the list is empty and nothing is sent.
  for (InputEvent e : winHeld_) {
    e.kind = e.kind == Kind::KEY_DOWN ? Kind::KEY_UP : Kind::MOUSE_UP;
    send(e);
  }
  winHeld_.clear();
  winRun_.reset();
}

bool Monkey::firing() const {
  return std::any_of(releases_.begin(), releases_.end(), [](const Release& r) {
    return r.event.kind == Kind::MOUSE_UP && r.event.mouseButton == flx::MouseButton::LEFT;
  });
}

void Monkey::focusInput(std::uint64_t frame) {
  InputEvent e;
  if (awayUntil_ != 0) {
    if (frame < awayUntil_) return;
    awayUntil_ = 0;
    e.kind = Kind::WINDOW_FOCUS_GAINED;
    send(e);
    return;
  }
  // A loss is ten times as likely while a shot is drawn, which makes the release often fall due
  // with the window away.
  if (!chance(firing() ? 1.0 / 400 : 1.0 / 4000)) return;
  e.kind = Kind::WINDOW_FOCUS_LOST;
  send(e);
  awayUntil_ = frame + static_cast<std::uint64_t>(between(2, 90));
  ++focusTrips_;
}

void Monkey::padInput(std::uint64_t frame) {
  const int pad = between(0, 1);
  if (chance(0.0005)) {  // plugged in or pulled out about every half minute
    InputEvent e;
    e.pad = pad;
    e.kind = padConnected_[pad] ? Kind::PAD_DISCONNECT : Kind::PAD_CONNECT;
    padConnected_[pad] = !padConnected_[pad];
    if (!padConnected_[pad]) {
      // Button releases still due for the pulled pad are dropped. Key and mouse releases stay,
      // because their events have a pad field too, and its value says nothing about them.
      std::erase_if(releases_, [pad](const Release& r) { return r.event.pad == pad && r.event.kind != Kind::KEY_UP && r.event.kind != Kind::MOUSE_UP; });
    }
    send(e);
    return;
  }
  if (!padConnected_[pad] || !chance(0.08)) return;
  if (chance(0.6)) {
    InputEvent e;
    e.pad = pad;
    e.kind = Kind::PAD_BUTTON_DOWN;
    // Every button, the accept and cancel aliases among them.
    const int id = between(0, static_cast<int>(GamepadInputID::CANCEL));
    e.button = static_cast<GamepadInputID>(id);
    press(frame, e, Kind::PAD_BUTTON_UP, between(1, 45));
  } else {
    InputEvent e;
    e.pad = pad;
    e.kind = Kind::PAD_AXIS;
    e.axis = static_cast<flx::GamepadAxis>(between(0, flx::GAMEPAD_AXIS_COUNT - 1));
    const bool trigger = e.axis == flx::GamepadAxis::LEFT_TRIGGER || e.axis == flx::GamepadAxis::RIGHT_TRIGGER;
    // An axis keeps its value until the next event for it, so three moves in ten go exactly to
    // rest. Triggers run from 0 to 1, sticks from -1 to 1.
    e.value = chance(0.3) ? 0.0 : std::uniform_real_distribution<double>(trigger ? 0.0 : -1.0, 1.0)(rng_);
    send(e);
  }
}

void Monkey::menuInput(std::uint64_t frame) {
  if (!chance(0.06)) return;
  // Out of 100: 35 move the selection, 25 accept, 5 go back, 25 use the mouse and 10 press any
  // named key.
  const int pick = between(0, 99);
  if (pick < 35) {
    static const Key nav[] = {Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT, Key::W, Key::S, Key::A, Key::D};
    pressKey(frame, nav[between(0, 7)], between(1, 6));
  } else if (pick < 60) {
    pressKey(frame, chance(0.5) ? Key::ENTER : Key::SPACE, between(1, 4));
  } else if (pick < 65) {
    pressKey(frame, chance(0.5) ? Key::ESCAPE : Key::BACKSPACE, between(1, 4));
  } else if (pick < 90) {
    // The move is queued before the click, so the click lands on the new point.
    moveMouse();
    if (chance(0.5)) {
      InputEvent click;
      click.kind = Kind::MOUSE_DOWN;
      click.mouseButton = chance(0.9) ? flx::MouseButton::LEFT : flx::MouseButton::RIGHT;
      press(frame, click, Kind::MOUSE_UP, between(1, 5));
    }
  } else {
    pressAnyKey(frame, between(1, 8));
  }
}

void Monkey::playInput(std::uint64_t frame) {
  // Jim's own death and a trip to the title, now and then, so restarts and menus keep coming.
  if (chance(1.0 / 1500)) pressKey(frame, Key::K, between(1, 10));
  // Both rare keys are drawn ahead of the 0.2 gate below, so their rates hold per frame and they
  // can join an ordinary action.
  if (chance(1.0 / 5000)) pressKey(frame, Key::ESCAPE, between(1, 4));
  if (!chance(0.2)) return;
  const int pick = between(0, 99);
  if (pick < 30) {
    static const Key moves[] = {Key::A, Key::D, Key::W, Key::S, Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN};
    // Holds of up to 90 frames outlast many later picks, so several directions can be down
    // together.
    pressKey(frame, moves[between(0, 7)], between(5, 90));
  } else if (pick < 45) {
    pressKey(frame, Key::SPACE, between(1, 25));
  } else if (pick < 65) {
    moveMouse();
  } else if (pick < 80) {
    InputEvent shoot;
    shoot.kind = Kind::MOUSE_DOWN;
    const int b = between(0, 9);
    // Of the ten values, 0 to 7 give the left button, 8 the right and 9 the middle one.
    shoot.mouseButton = b < 8 ? flx::MouseButton::LEFT : b < 9 ? flx::MouseButton::RIGHT : flx::MouseButton::MIDDLE;
    press(frame, shoot, Kind::MOUSE_UP, between(1, 70));
  } else if (pick < 85) {
    InputEvent wheel;
    wheel.kind = Kind::MOUSE_WHEEL;
    wheel.value = between(-3, 3);
    send(wheel);
  } else if (pick < 93) {
    static const Key tools[] = {Key::ONE, Key::TWO, Key::THREE, Key::FOUR, Key::F};
    pressKey(frame, tools[between(0, 4)], between(1, 5));
  } else {
    pressAnyKey(frame, between(1, 20));
  }
}

// The order matters: observe() may start or end a winning run, due releases go out before new
// presses, and the queue is handed over last, so everything made up in this step carries the same
// frame.
void Monkey::step(std::uint64_t frame, const flx::Game& game, flx::platform::ScriptPlayer& player) {
  observe(frame, game);
  // Holds differ in length, so the list is not sorted by frame and has to be scanned whole.
  for (auto it = releases_.begin(); it != releases_.end();) {
    if (it->frame <= frame) {
      send(it->event);
      it = releases_.erase(it);
    } else {
      ++it;
    }
  }
  if (winRun_) {
    const auto& events = winRun_->events();
    const std::uint64_t at = frame - winStart_;
    // With winStart_ at 1000, an event recorded at frame 40 is sent in step 1040.
    for (; winNext_ < events.size() && events[winNext_].frame <= at; ++winNext_) {
      const InputEvent& e = events[winNext_];
      if (e.frame != at) continue;
      send(e);
      // A key event and its release agree in the unused mouse button and the other way round, so
      // comparing both fields finds the matching press.
      const auto same = [&e](const InputEvent& h) { return h.key == e.key && h.mouseButton == e.mouseButton; };
      if (e.kind == Kind::KEY_UP || e.kind == Kind::MOUSE_UP) std::erase_if(winHeld_, same);
      if (e.kind == Kind::KEY_DOWN || e.kind == Kind::MOUSE_DOWN) winHeld_.push_back(e);
    }
    // For 600 frames past the script's last frame the run still counts as going, which keeps
    // random input out while the level ends.
    if (winNext_ >= events.size() && at > winRun_->lastFrame() + 600) winRun_.reset();
    if (winRun_ && chance(1.0 / 1500)) {
      // This ends the run, so the test below lets random input in within the same step.
      takeOver();
      ++takeOvers_;
    }
  } else {
    // Focus is left alone during a run: the script goes on by frame number, while a game that is
    // away does not update.
    focusInput(frame);
  }
  // Away from the window the hands are elsewhere: only what falls due is let go.
  if (!winRun_ && awayUntil_ == 0) {
    padInput(frame);
    if (currentPlayState() != nullptr) {
      playInput(frame);
    } else {
      menuInput(frame);
    }
  }
  for (InputEvent& e : pending_) {
    // Replayed events still carry the script's own frame, so each event is stamped anew before the
    // listener and the player get it.
    e.frame = frame;
    if (onSend) onSend(e);
    player.play(e);
  }
  pending_.clear();
}

void Monkey::finish(std::uint64_t frames) {
  char line[320];
  std::snprintf(line, sizeof line,
                "monkey: %llu frames, %d level starts, %d deaths, %d wins, %d restarts, %d menu trips, %d focus "
                "losses, %d take-overs; memory",
                static_cast<unsigned long long>(frames), levelStarts_, deaths_, wins_, restarts_, menuTrips_, focusTrips_, takeOvers_);
  out_ << line;
  // Only what was measured: a short run has no 10th or 100th level start.
  char part[64];
  if (levelStarts_ >= 10) {
    std::snprintf(part, sizeof part, " at level start 10: %.1f MB,", memoryAt10_ / 1024.0);
    out_ << part;
  }
  if (levelStarts_ >= 100) {
    std::snprintf(part, sizeof part, " at 100: %.1f MB,", memoryAt100_ / 1024.0);
    out_ << part;
  }
  // memoryLast_ is read at a level start, so this is not the memory at the moment of closing.
  if (levelStarts_ > 0) {
    std::snprintf(part, sizeof part, " at the last level start: %.1f MB", memoryLast_ / 1024.0);
    out_ << part;
  } else {
    out_ << " not measured (no level started)";
  }
  out_ << "\n";
}
