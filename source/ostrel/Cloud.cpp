// Clouds drifting across the level.
#include "ostrel/Cloud.h"

#include "AssetPaths.h"
#include "engine/core/G.h"
#include "engine/core/State.h"
#include "ostrel/Tools.h"

namespace ostrel {

Cloud::Cloud(double px, double py) : flx::Sprite(px, py, AssetPaths::cloud__png) {
  velocity.x = Tools::myRandom(5, 20);
  scale.x = Tools::myRandom(5, 20) / 10.0;
  // Every cloud keeps the same line (see update); only this offset spreads their pictures, from
  // that line up to a screen's height above it.
  offset.y = Tools::myRandom(0, flx::G::camera.height);
}

void Cloud::update(double elapsed) {
  flx::Sprite::update(elapsed);
  setPosition(x, flx::G::camera.y + 10);
  if (x > flx::G::worldBounds.x + flx::G::worldBounds.width) {
    kill();
    if (flx::State* s = flx::G::state()) s->remove(this);
    destroy();
  }
}

}  // namespace ostrel
