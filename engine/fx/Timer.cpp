// Timers and their manager.
#include "engine/fx/Timer.h"

#include "engine/fx/Managers.h"
#include "engine/fx/Registry.h"

namespace flx {

namespace {
fx::Registry<Timer>& timers() { return fx::registryOf<Timer>(); }
using fx::TIME_EPSILON;
}  // namespace

Timer::Timer() {
  fx::hookManagers();
  timers().add(this);
}

Timer::~Timer() { timers().remove(this); }

Timer& Timer::start(double seconds, Callback onComplete, int loops) {
  time_ = seconds;
  onComplete_ = std::move(onComplete);
  loops_ = loops < 0 ? 0 : loops;
  counter_ = 0;
  elapsedLoops_ = 0;
  active_ = true;
  finished_ = false;
  ++generation_;
  return *this;
}

void Timer::cancel() {
  active_ = false;
  ++generation_;
}

void Timer::reset(double seconds) {
  if (seconds >= 0) time_ = seconds;
  counter_ = 0;
  active_ = true;
  finished_ = false;
  ++generation_;
}

void Timer::advance(double elapsed) {
  if (!active_) return;
  counter_ += elapsed;
  const unsigned startedAs = generation_;
  // A period shorter than a frame completes several times in one step; a zero period once.
  while (active_ && generation_ == startedAs && counter_ >= time_ - TIME_EPSILON) {
    counter_ = time_ > 0 ? counter_ - time_ : 0;
    ++elapsedLoops_;
    if (loops_ > 0 && elapsedLoops_ >= loops_) {
      active_ = false;
      finished_ = true;
    }
    if (onComplete_) {
      // The callback may restart or cancel this timer; a copy keeps it alive meanwhile.
      Callback callback = onComplete_;
      callback(*this);
    }
    if (time_ <= 0) break;
  }
}

void Timer::updateAll(double elapsed) {
  timers().forEach([elapsed](Timer& t) { t.advance(elapsed); });
}

int Timer::activeCount() {
  return timers().count([](const Timer& t) { return t.active(); });
}

}  // namespace flx
