// Start-up in the order the game needs: cursor, volume, the Controls hook, then the first state.
#include "InitState.h"

#include "AssetPaths.h"
#include "MenuState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "ostrel/Controls.h"

std::unique_ptr<flx::State> InitState::firstState() { return std::make_unique<MenuState>(); }

InitState::InitState(flx::Game&, const StateFactory& initial) {
  // Nearest-neighbour drawing is the renderer's only mode, so pixel art stays hard-edged.
  flx::G::mouse.load(AssetPaths::cursor__png, 1, CURSOR_OFFSET_X, CURSOR_OFFSET_Y);
  flx::G::sound.volume = 1;
  flx::G::signals.preUpdate.add(&ostrel::Controls::update);
  flx::G::switchState(initial ? initial() : firstState());
}
