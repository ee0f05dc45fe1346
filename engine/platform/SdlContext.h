// Internal to engine/platform: the SDL objects the platform files share. Never include elsewhere.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace flx::platform::sdl {

struct Context {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The logical 800 x 600 picture the software renderer draws into: headless, or in a window whose
  // renderer is SDL's software one (the engine makes plain copies straight into it).
  SDL_Surface* surface = nullptr;
  // Window mode: the logical picture as a texture of the window's renderer, which letterboxes it
  // into the window. With an accelerated renderer the game draws into it; with the software one it
  // is a copy of `surface` made at each present.
  SDL_Texture* target = nullptr;
  // Window mode with the software renderer: the window's own renderer, which only presents, while
  // `renderer` draws into `surface`. Null otherwise (`renderer` does both).
  SDL_Renderer* presenter = nullptr;
  int width = 800;                 // the logical picture
  int height = 600;
  bool headless = true;
  // The window's size in window coordinates (headless: the logical size until a script resizes
  // the pretend window), and the pointer's last place in it.
  int windowWidth = 800;
  int windowHeight = 600;
  int pointerX = 0;
  int pointerY = 0;
  // Whether the pointer has been seen in the window yet, and whether it is in it now: before and
  // away the game draws no cursor of its own.
  bool pointerSeen = false;
  bool pointerInWindow = false;
  bool focused = true;
  bool minimized = false;
  bool fullscreen = false;
  std::uint32_t background = 0xFF000000u;  // the letterbox bars
};

Context& context();
// How many script players are feeding the event queue: their keys and buttons exist only in
// their events, never in the desktop's own state.
int& scriptPlayers();
// Frees every texture (before the renderer goes).
void releaseAllTextures();
// At an exit that skipped the shutdown (the display went away and Xlib called exit()): every
// texture id goes stale without touching SDL, so bitmaps freed by the exit handlers ask nothing
// of a renderer whose display is gone.
void abandonAllTextures();

// Where the logical picture sits in an output of w x h pixels: scaled to fit, centred.
struct Letterbox {
  double x = 0;
  double y = 0;
  double scale = 1;
};
Letterbox letterbox(int outputWidth, int outputHeight);
// Window coordinates to logical picture pixels and back, through the letterbox of the current
// window size. A point in a bar lies outside the picture (negative, or past its size).
void logicalFromWindow(int wx, int wy, int& lx, int& ly);
void windowFromLogical(int lx, int ly, int& wx, int& wy);

}  // namespace flx::platform::sdl
