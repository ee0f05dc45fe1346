// The level select: a picture of the three levels, an "Enter" button under each, and "Back".
#pragma once

#include "engine/core/State.h"

namespace flx {
class Sprite;
}
namespace ui {
class PixelButton;
}

class LevelSelect final : public flx::State {
 public:
  ui::PixelButton* backButton = nullptr;
  flx::Sprite* backgroundImage = nullptr;
  ui::PixelButton* level1Button = nullptr;
  ui::PixelButton* level2Button = nullptr;
  ui::PixelButton* level3Button = nullptr;

  void create() override;
  // Each stops the music (the level starts it again at its own volume) and enters its level.
  void launchLevel1();
  void launchLevel2();
  void launchLevel3();
  // Back to the title, the music left playing.
  void backMenu();

 private:
  static void launchLevel(int level);
};
