// The keyboard and gamepad side of a menu: a focus over its buttons, confirm and back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Basic.h"

namespace flx {
class Group;
}  // namespace flx

namespace ui {

class PixelButton;

class MenuNav final : public flx::Basic {
 public:
  // `buttons` in the order the screen lists them; the first one starts focused. `onBack` may be
  // empty (the back input then does nothing). Hovering a button with the mouse focuses it.
  MenuNav(std::vector<PixelButton*> menuButtons, std::function<void()> back);

  std::vector<PixelButton*> buttons;
  int selected = -1;
  std::function<void()> onBack;
  // Ignore everything until confirm and back are all up, so the press that opened the screen
  // cannot act on it too.
  bool waitForRelease = true;

  // Moves the focus to buttons[index] (an index outside the list is ignored).
  void select(int index);
  // One step in a direction, (0, -1) up ... (1, 0) right: the nearest button ahead, where being
  // off to the side counts double. No button ahead: the focus stays.
  void move(int dx, int dy);
  // Directions, then confirm, then back; the first that was just pressed acts.
  void update(double elapsed) override;

  // The menu among a screen's members (nullptr when it has none).
  static MenuNav* find(const flx::Group& screen);
};

}  // namespace ui
