// The weapons display: four bow icons with the held one lit, its name, the arrows left, and the
// crosshair shown while aiming with a stick. Kept in the view's top-left corner as it scrolls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Sprite.h"

namespace flx {
class BitmapText;
}  // namespace flx

namespace ostrel {

class Player;

class ArrowUi final : public flx::Sprite {
 public:
  static constexpr double UNLIT_ALPHA = 0.6;

  // Builds the pieces and adds them to the current state (the display draws none of them
  // itself). Lights icon 0, whatever the previous level had lit.
  explicit ArrowUi(Player* jim);
  ~ArrowUi() override;

  // Lights icon n from the next frame on; an index outside 0..3 leaves every icon unlit.
  static void setBow(int n) { currentBow = n; }

  // Lays the pieces out from the camera's scroll and refreshes the two texts.
  void update(double elapsed) override;
  // Puts the pieces at their places against the camera's scroll. Also run once the camera has
  // moved in the frame, so the display does not trail a scrolling view by a frame.
  void layout();

  std::vector<flx::Sprite*> bowTiles;
  flx::BitmapText* ammoText = nullptr;
  flx::BitmapText* bowText = nullptr;
  flx::Sprite* crosshair = nullptr;
  Player* jimPointer = nullptr;

  static inline int currentBow = 0;

 private:
  flx::Signal<>::Handle afterCamera_ = 0;
};

}  // namespace ostrel
