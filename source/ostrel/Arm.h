// The weapon sprite a fighter holds in front of its body; the base of the sword and every bow.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Sprite.h"

namespace ostrel {

class Arm : public flx::Sprite {
 public:
  // `graphic` is an image path; empty means the sword image. The holder positions it later.
  explicit Arm(std::string_view graphic = {});

  const std::string& getName() const { return name; }

  // The holder's top-left corner, every frame (Character::move). Virtual so each arm kind can
  // place itself relative to it; Object::setPosition is not.
  virtual void setPosition(double px, double py) { flx::Sprite::setPosition(px, py); }

  // Shown by the aiming display for the bow in use.
  std::string name = "Arm";
};

}  // namespace ostrel
