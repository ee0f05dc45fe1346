// The help screen: the keyboard and mouse picture, "Back", and a gamepad panel shown while a pad is in use.
#pragma once

#include <string_view>

#include "engine/core/State.h"
#include "engine/gfx/Color.h"

namespace flx {
class BitmapText;
class Group;
}  // namespace flx

class HelpState final : public flx::State {
 public:
  static constexpr flx::Color PANEL_COLOR{0xFFDD7E6B};
  static constexpr flx::Color TEXT_COLOR{0xFF222222};

  // The two panels and their nine lines, shown or hidden as one.
  flx::Group* gamepadHelp = nullptr;

  void create() override;
  void createGamepadHelp();
  // A help line: pixel text at twice the font size in TEXT_COLOR.
  static flx::BitmapText* createText(std::string_view text, double x, double y);
  void backMenu();
  // The panel follows Controls::usingGamepad every frame.
  void update(double elapsed) override;
};
