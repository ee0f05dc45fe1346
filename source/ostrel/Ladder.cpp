// The climbable rectangle.
#include "ostrel/Ladder.h"

namespace ostrel {

Ladder::Ladder(double px, double py, double w, double h) : flx::Sprite(px, py) {
  width = w;
  height = h;
  // Only its box matters; it is never meant to show, even if someone adds it to a state.
  visible = false;
}

}  // namespace ostrel
