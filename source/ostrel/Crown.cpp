// The crown and its one-time pickup.
#include "ostrel/Crown.h"

#include "AssetPaths.h"
#include "engine/audio/SoundFrontEnd.h"

namespace ostrel {

namespace {
constexpr double PICKUP_VOLUME = 0.5;
}

Crown::Crown(double px, double py) : flx::Sprite(px, py) {
  loadGraphic(AssetPaths::crown__png, true, 16, 32);
  animation.add("twinkle", {0, 1, 2, 3}, 8, true);
  animation.add("gone", {4}, 8, false);
  animation.play("twinkle");
}

void Crown::takeCrown() {
  // Nothing in this class clears the flag, so however many frames the player stays on the crown,
  // the animation switches and the sound plays on the first call only.
  if (taken) return;
  animation.play("gone");
  flx::G::sound.play(AssetPaths::crown_get__mp3, PICKUP_VOLUME);
  taken = true;
}

}  // namespace ostrel
