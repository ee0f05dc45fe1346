// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1).
#pragma once

namespace flx {

using EaseFunction = double (*)(double t);

class Ease final {
 public:
  Ease() = delete;
  static double linear(double t);
  static double quadOut(double t);
  static double circOut(double t);
  static double elasticIn(double t);
};

}  // namespace flx
