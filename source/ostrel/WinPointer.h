// A small animated arrow that circles one sprite and points at another (the way back to the spawn).
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class WinPointer final : public flx::Sprite {
 public:
  // The distance, in pixels, from the circled sprite's top-left to the pointer's.
  static constexpr double RADIUS = 30;

  // Points at `target`, circling `circled`; hidden until enabled. Either may be null (then the
  // pointer stays where it is).
  WinPointer(flx::Sprite* target, flx::Sprite* circled);

  // Every frame, shown or not, so it is already in place on the frame it is shown: turns towards
  // the target (centre to centre) and sits on its circle on the target's side.
  void update(double elapsed) override;

  void setEnabled(bool enabled) { visible = enabled; }
  void enable() { visible = true; }

  flx::Sprite* spriteToPoint = nullptr;
  flx::Sprite* player = nullptr;
};

}  // namespace ostrel
