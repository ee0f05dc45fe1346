// MenuState: the arrow field, the title and its buttons, and the music rule of the title screen.
#include "MenuState.h"

#include <memory>

#include "AssetPaths.h"
#include "HelpState.h"
#include "LevelSelect.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/fx/Emitter.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

// The emitter is added before the title and buttons because members draw in the order they join,
// so the arrows stay behind them.
void MenuState::create() {
  createEmitter();
  createUI();
  startMusic();
}

void MenuState::createEmitter() {
  emitter = flx::make<flx::Emitter>(0, 0);
  emitter->setSize(flx::G::width, flx::G::height);
  emitter->angularVelocity.set(50, 400);
  emitter->loadParticles(AssetPaths::arrow__png, 100);
  emitter->start(false, 0.1, 0);
  add(emitter);
}

void MenuState::createUI() {
  add(flx::make<flx::Sprite>(150, 50, AssetPaths::title__png));
  auto* start = flx::make<ui::PixelButton>(650, 380, "Start Game", [this] { startGame(); });
  auto* help = flx::make<ui::PixelButton>(650, 420, "Instructions", [this] { showHelp(); });
  add(start);
  add(help);
  // Built last because it takes pointers to both buttons, listed top to bottom as they stand on
  // screen.
  add(flx::make<ui::MenuNav>(std::vector<ui::PixelButton*>{start, help}, nullptr));
}

void MenuState::startMusic() {
  const flx::Sound* music = flx::G::sound.music;
  // Coming back from the level select leaves the tune playing, so it carries on here without a
  // restart. The menu key in a level stops it, so this check falls through and the tune starts
  // again at full volume.
  if (music != nullptr && music->playing()) return;
  flx::G::sound.playMusic(AssetPaths::menu__mp3, 1, true);
}

void MenuState::startGame() { flx::G::switchState(std::make_unique<LevelSelect>()); }

void MenuState::showHelp() { flx::G::switchState(std::make_unique<HelpState>()); }
