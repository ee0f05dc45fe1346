// The entry object: window settings into the engine, then start-up.
#include "Main.h"

#include "ApplicationSettings.h"

flx::GameConfig Main::windowConfig() {
  flx::GameConfig c;
  c.platform.window = true;
  c.platform.title = std::string(ApplicationSettings::Window::title);
  c.platform.width = ApplicationSettings::Window::width;
  c.platform.height = ApplicationSettings::Window::height;
  c.platform.resizable = ApplicationSettings::Window::resizable;
  c.platform.vsync = ApplicationSettings::Context::vsync;
  c.platform.icon = std::string(ApplicationSettings::windowIcon);
  c.platform.windowClass = std::string(ApplicationSettings::windowClass);
  return c;
}

Main::Main(flx::Game& game, const InitState::StateFactory& initial)
    : init_(std::make_unique<InitState>(game, initial)) {}
