// The bird at home: a picture that drifts after the player and turns to face him.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Follower final : public flx::Sprite {
 public:
  // Where the bird heads for, above the parent's top-left corner, px.
  static constexpr double PERCH_HEIGHT = 16;
  // The part of the way to the perch covered each frame.
  static constexpr double DRIFT = 0.0625;

  // A bird at (px, py + 16) that follows `parent` (which may be null: then it stays put).
  Follower(double px, double py, flx::Sprite* parent);

  // Turns towards the parent, then closes a sixteenth of the gap to its perch.
  void update(double elapsed) override;
  void setVisible(bool b) { visible = b; }

  flx::Sprite* parent = nullptr;
};

}  // namespace ostrel
