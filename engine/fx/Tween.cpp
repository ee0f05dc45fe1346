// Tweens and their manager.
#include "engine/fx/Tween.h"

#include <algorithm>

#include "engine/core/Make.h"
#include "engine/fx/Managers.h"
#include "engine/fx/Registry.h"

namespace flx {

namespace {
// Moves numbers towards a target, one step per updateAll call. The constructor puts each tween in
// the shared registry and the destructor takes it out; in between, advance waits out the delay,
// adds up time and passes the progress to apply, which eases it and writes the value through the
// property pointer or else the setter. Finished and cancelled tweens stay registered but are
// skipped.
fx::Registry<Tween>& tweens() { return fx::registryOf<Tween>(); }
using fx::TIME_EPSILON;
}  // namespace

Tween* Tween::tween(double& property, double to, double duration, TweenOptions options) {
  Tween* t = make<Tween>(property, to, duration, Setter{}, std::move(options));
  t->property_ = &property;
  return t;
}

Tween* Tween::num(double from, double to, double duration, Setter setter, TweenOptions options) {
  return make<Tween>(from, to, duration, std::move(setter), std::move(options));
}

Tween::Tween(double from, double to, double duration, Setter setter, TweenOptions options)
    : from_(from),
      to_(to),
      duration_(std::max(0.0, duration)),
      setter_(std::move(setter)),
      options_(std::move(options)),
      delayLeft_(options_.startDelay) {
  if (options_.ease == nullptr) options_.ease = Ease::linear;
  fx::hookManagers();
  tweens().add(this);
}

Tween::~Tween() { tweens().remove(this); }

void Tween::cancel() { active_ = false; }

double Tween::percent() const { return duration_ > 0 ? std::min(1.0, time_ / duration_) : 1.0; }

double Tween::scale() const { return options_.ease(percent()); }

void Tween::apply(double t) {
  const double eased = options_.ease(t);
  // On the way back the ends swap: from 0 to 10, an eased 0.25 gives 2.5 forwards and 7.5
  // backwards.
  const double value = backward_ ? to_ + (from_ - to_) * eased : from_ + (to_ - from_) * eased;
  if (property_ != nullptr) {
    *property_ = value;
  } else if (setter_) {
    setter_(value);
  }
}

void Tween::advance(double elapsed) {
  if (!active_) return;
  // The step that uses up the delay moves nothing: 0.05 s in steps of 0.02 s takes three, and the
  // fourth moves the value.
  if (delayLeft_ > TIME_EPSILON) {
    delayLeft_ -= elapsed;
    return;
  }
  if (!started_) {
    started_ = true;
    // Read now rather than at creation, so a delayed fade starts from the value it finds.
    if (property_ != nullptr) from_ = *property_;
  }
  time_ += elapsed;
  // A zero duration fails this test on the first step, so the division never sees it.
  if (time_ < duration_ - TIME_EPSILON) {
    apply(time_ / duration_);
    return;
  }
  time_ = duration_;
  apply(1);
  switch (options_.type) {
    case TweenType::ONESHOT:
      active_ = false;
      finished_ = true;
      break;
    case TweenType::LOOPING:
      time_ = 0;
      break;
    case TweenType::PINGPONG:
      time_ = 0;
      backward_ = !backward_;
      break;
  }
  if (options_.onComplete) {
    // The copy stays alive even if the callback destroys this tween; no member is read afterwards.
    auto callback = options_.onComplete;
    callback(*this);
  }
}

void Tween::updateAll(double elapsed) {
  tweens().forEach([elapsed](Tween& t) { t.advance(elapsed); });
}

int Tween::activeCount() {
  return tweens().count([](const Tween& t) { return t.active(); });
}

}  // namespace flx
