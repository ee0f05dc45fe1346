// The device behind one of SDL's accelerated renderers, asked of OpenGL or Direct3D.
#pragma once

#include <SDL.h>

#include <string>

namespace flx::platform {

// The name of the device an accelerated renderer draws with: GL_RENDERER for SDL's OpenGL
// renderers, the adapter's description for its Direct3D ones; empty where it cannot be asked.
std::string rendererDevice(SDL_Renderer* renderer);

}  // namespace flx::platform
