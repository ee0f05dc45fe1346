// Timers: a wait of some seconds, once or repeated, that calls back when it runs out.
#pragma once

#include <functional>

namespace flx {

class Timer final {
 public:
  using Callback = std::function<void(Timer&)>;

  // Make timers with flx::make<Timer>() so they belong to the current state: a state's timers are
  // freed with it and never fire afterwards.
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Runs for `seconds`, `loops` times (0: repeats without end), calling `onComplete` at the end
  // of each. The first completion comes `seconds` after the start, counted in the managers' step
  // of later frames. Starting a running timer restarts it.
  Timer& start(double seconds = 1, Callback onComplete = {}, int loops = 1);
  // Stops it; it will not call back again until started anew.
  void cancel();
  // Back to the start of the current period with the same settings (or a new period length).
  void reset(double seconds = -1);

  bool active() const { return active_; }
  bool finished() const { return finished_; }
  double time() const { return time_; }
  int loops() const { return loops_; }
  // 0..1 of the current period.
  double progress() const { return time_ > 0 ? counter_ / time_ : 0; }

  // The manager: advances every active timer once. Hooked on G::signals.updateManagers when the
  // first timer is made; tests without a running game call it themselves.
  static void updateAll(double elapsed);
  static int activeCount();

 private:
  void advance(double elapsed);

  Callback onComplete_;
  double time_ = 0;
  double counter_ = 0;
  int loops_ = 1;
  int elapsedLoops_ = 0;
  bool active_ = false;
  bool finished_ = false;
  unsigned generation_ = 0;  // bumped by start, reset and cancel
};

}  // namespace flx
