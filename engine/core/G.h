// flx::G: the engine's global services in one include (screen size, time, state, camera, input,
// random, cache). The engine's own modules include only the part they use: core/Globals.h and
// the header of each service.
#pragma once

#include "engine/core/Globals.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Camera.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"

// The sound front end is declared by engine/audio/SoundFrontEnd.h as flx::G::sound.
