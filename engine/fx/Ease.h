// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1).
#pragma once

namespace flx {

using EaseFunction = double (*)(double t);

class Ease final {
 public:
  Ease() = delete;
  static double linear(double t);
  static double quadIn(double t);
  static double quadOut(double t);
  static double quadInOut(double t);
  static double circIn(double t);
  static double circOut(double t);
  static double sineInOut(double t);
  static double elasticIn(double t);
  static double elasticOut(double t);
};

}  // namespace flx
