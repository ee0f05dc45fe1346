// A swinging door hinged at its left edge: whatever passes through spins it; it never blocks.
#pragma once

#include <string>

#include "engine/core/Sprite.h"

namespace ostrel {

class Door final : public flx::Sprite {
 public:
  // `doorHeight` is the map object's height: the image is stretched to it downwards from the top.
  // The hit box keeps the image's own size.
  Door(double px, double py, double doorHeight);

  // A horizontal velocity (px/s); taken only while the door is within the narrow band around
  // closed, and then it replaces the swing speed.
  void hitDoor(double pushVelocity);
  void update(double elapsed) override;

  // The closed door is drawn at a fifth of the image's width; an arrow is stopped by a door whose
  // width scale is within this much of 0 either way (closed, or swung back to about closed).
  static constexpr double CLOSED_SCALE = 0.2;

  double doorSpeed = 0;     // radians per frame: the swing is counted in frames, not seconds
  double doorPosition = 0;  // radians, 0 is closed; never wrapped
};

}  // namespace ostrel
