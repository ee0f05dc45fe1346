// Internal to engine/platform: the SDL objects the platform files share. Never include elsewhere.
#pragma once

#include <SDL.h>

namespace flx::platform::sdl {

struct Context {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless picture
  SDL_Texture* target = nullptr;   // window mode: the logical 800 x 600 picture
  int width = 800;
  int height = 600;
  bool headless = true;
};

Context& context();
// Frees every texture (before the renderer goes).
void releaseAllTextures();

}  // namespace flx::platform::sdl
