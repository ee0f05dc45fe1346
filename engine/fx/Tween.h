// Tweens: a number (an object's alpha, say) carried to a target over some seconds along a curve.
#pragma once

#include <functional>

#include "engine/fx/Ease.h"

namespace flx {

class Tween;

enum class TweenType {
  ONESHOT,   // runs once, then is done
  LOOPING,   // starts over at the end
  PINGPONG,  // runs back and forth
};

struct TweenOptions {
  EaseFunction ease = Ease::linear;
  // At the end of a run (every run for looping and ping-pong tweens).
  std::function<void(Tween&)> onComplete;
  TweenType type = TweenType::ONESHOT;
  double startDelay = 0;  // seconds before the first step
};

class Tween final {
 public:
  using Setter = std::function<void(double)>;

  // Carries `property` from the value it has when the tween starts moving to `to` in
  // `duration` seconds. The tween belongs to the current state (like flx::make): when that state
  // goes, the tween goes with it and never touches the property again. Cancel a tween before
  // destroying the object that holds `property` on its own.
  static Tween* tween(double& property, double to, double duration, TweenOptions options = {});
  // Calls `setter` with values from `from` to `to`.
  static Tween* num(double from, double to, double duration, Setter setter,
                    TweenOptions options = {});

  Tween(double from, double to, double duration, Setter setter, TweenOptions options);
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Stops it where it is; no completion call.
  void cancel();
  bool active() const { return active_; }
  bool finished() const { return finished_; }
  // Time through the current run, 0..1, and the eased value of it.
  double percent() const;
  double scale() const;
  double duration() const { return duration_; }

  // The manager: advances every active tween once. Hooked on G::signals.updateManagers when the
  // first tween is made; tests without a running game call it themselves.
  static void updateAll(double elapsed);
  static int activeCount();

 private:
  void advance(double elapsed);
  void apply(double t);

  double* property_ = nullptr;  // set for tween(): its start value is read on the first step
  double from_;
  double to_;
  double duration_;
  Setter setter_;
  TweenOptions options_;
  double delayLeft_;
  double time_ = 0;
  bool started_ = false;
  bool backward_ = false;
  bool active_ = true;
  bool finished_ = false;
};

}  // namespace flx
