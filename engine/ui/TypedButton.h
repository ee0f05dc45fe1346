// A button whose caption is a sprite of a given type (a bitmap text for the game's buttons).
#pragma once

#include "engine/ui/ButtonBase.h"

namespace flx {

// The caption belongs to the state like every object; the button only updates and draws it.
template <typename T>
class TypedButton : public ButtonBase {
 public:
  using ButtonBase::ButtonBase;

  T* label = nullptr;

 protected:
  Sprite* labelSprite() const override { return label; }
};

}  // namespace flx
