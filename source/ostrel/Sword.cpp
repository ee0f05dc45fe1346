// The spinning sword.
#include "ostrel/Sword.h"

#include "AssetPaths.h"

namespace ostrel {

Sword::Sword() : Arm(AssetPaths::sword_arm__png) { name = "Sword"; }

void Sword::setSpinDir(const std::string& dir, double speed) {
  spinDir = dir;
  spinSpeed = speed;
}

void Sword::setPosition(double px, double py) { Arm::setPosition(px + 5, py - 8); }

void Sword::update(double elapsed) {
  Arm::update(elapsed);
  // Per frame, not scaled by elapsed; never wrapped.
  if (spinDir == "right" || spinDir == "left") angle += spinSpeed;
}

}  // namespace ostrel
