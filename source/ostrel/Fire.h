// What a campfire and a tire fire share: a sprite over a smoke stream and a flame stream.
#pragma once

#include <string_view>

#include "engine/core/Sprite.h"

namespace flx {
class Emitter;
}

namespace ostrel {

class Fire : public flx::Sprite {
 public:
  // How one kind of fire burns.
  struct Settings {
    std::string_view image;
    int frameWidth;
    int frameHeight;
    double emitX;           // where both streams leave, from the fire's top-left
    double emitY;
    double smokeDriftMin;   // px/s² to the right; the most is always SMOKE_DRIFT_MAX
    double smokeLifespan;   // seconds
    double smokeInterval;   // seconds between two puffs
    double flameInterval;   // seconds between two flames
  };

  // The smoke and the flames; members of the state, which draws and updates them before the fire.
  flx::Emitter* trailEmitter = nullptr;
  flx::Emitter* fireParticle = nullptr;

 protected:
  // Top-left at (x, y). Runs while the play state is current: both emitters join it here, ahead
  // of the fire itself, so the fire is drawn over its own smoke and flames.
  Fire(double px, double py, const Settings& settings);
};

}  // namespace ostrel
