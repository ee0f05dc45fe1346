// The entry object: window settings into the engine, then start-up.
#include "Main.h"

#include "ApplicationSettings.h"

flx::GameConfig Main::windowConfig() {
  using Window = ApplicationSettings::Window;
  using Context = ApplicationSettings::Context;
  // The engine's step is a fixed 1/60 s and every tuning value counts on it.
  static_assert(Window::frameRate == 60, "the engine updates at 60 frames per second");
  // SDL's 2D renderer always draws 32-bit colour without smoothing and has no depth or stencil
  // buffers to ask for, so colorDepth, antialiasing, depth and stencil have nothing to switch.
  static_assert(Context::colorDepth == 32 && Context::antialiasing == 0, "the renderer draws 32-bit, unsmoothed");
  flx::GameConfig c;
  auto& p = c.platform;
  p.window = true;
  p.title = std::string(Window::title);
  p.width = Window::width;
  p.height = Window::height;
  p.resizable = Window::resizable;
  p.fullscreen = Window::fullscreen;
  p.borderless = Window::borderless;
  p.maximized = Window::maximized;
  p.minimized = Window::minimized;
  p.hidden = Window::hidden;
  p.alwaysOnTop = Window::alwaysOnTop;
  p.allowHighDPI = Window::allowHighDPI;
  p.hardware = Context::hardware;
  p.background = 0xFF000000u | Context::background;
  p.vsync = Context::vsync;
  return c;
}

Main::Main(flx::Game& game, const InitState::StateFactory& initial)
    : init_(std::make_unique<InitState>(game, initial)) {}
