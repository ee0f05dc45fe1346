// The title screen: the title over a field of spinning arrows, two buttons and the menu music.
#pragma once

#include "engine/core/State.h"

namespace flx {
class Emitter;
}

class MenuState final : public flx::State {
 public:
  // 100 arrows launched anywhere on the screen, one every 0.1 s, each spinning at its own speed.
  flx::Emitter* emitter = nullptr;

  void create() override;
  void createEmitter();
  void createUI();
  // The menu tune at volume 1, looping, unless some music is already playing.
  void startMusic();
  void startGame();
  void showHelp();
};
