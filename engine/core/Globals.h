// flx::G's values every module may read: screen size, time, the state, frame signals, random, the
// world box. Each module declares its own services beside its classes (G::bitmap, G::camera,
// G::keys, G::mouse, G::gamepads, G::sound); core/G.h gathers them for the game.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Signal.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"

namespace flx {
class State;
class Game;
}  // namespace flx

namespace flx::G {

// The logical picture, in pixels.
inline constexpr int width = 800;
inline constexpr int height = 600;
// Seconds per update: always exactly one 60th.
inline constexpr double elapsed = 1.0 / 60.0;

// The current state (nullptr before the first switch has taken effect).
State* state();
// Takes effect at step 2 of the next frame; a second call in the same frame replaces the first.
void switchState(std::unique_ptr<State> next);
// Frames run so far, the first being frame 1; it also counts the frames held while the window
// was away, which read their events but updated nothing (Game::updates() counts only updates).
std::uint64_t frame();
// The running game, or nullptr (tests that only use objects and groups). The loop (core/G.cpp)
// defines these four.
Game* game();

struct Signals {
  Signal<> preUpdate;       // step 3 of a frame (the game hooks Controls::update here)
  Signal<> postUpdate;      // after the state and cameras updated
  Signal<> preStateSwitch;  // before the old state is freed
  Signal<> postStateSwitch; // after the new state's create()
  Signal<> preDraw;
  Signal<> postDraw;
  // Step 4: the engine's managers (sound, tweens, timers) advance by `elapsed`. Managers add
  // themselves once; nothing clears this list.
  Signal<double> updateManagers;
};
inline Signals signals;

inline Random random;
// Overlap and collide test only inside this box; a tilemap's follow() replaces it, and every game
// and every state switch starts again from the default: the screen and a 10-pixel margin.
inline constexpr Rect DEFAULT_WORLD_BOUNDS{-10, -10, width + 20, height + 20};
inline Rect worldBounds = DEFAULT_WORLD_BOUNDS;

}  // namespace flx::G
