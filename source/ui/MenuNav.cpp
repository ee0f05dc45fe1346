// MenuNav: focus steps by direction, confirm and back.
#include "ui/MenuNav.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Group.h"
#include "engine/input/GamepadInputID.h"
#include "engine/input/Key.h"
#include "ostrel/Controls.h"
#include "ui/PixelButton.h"

namespace ui {

using flx::GamepadInputID;
using flx::Key;
using ostrel::Controls;

// Each hover callback captures this object and the button's index, so the list must keep its order
// and the menu must outlive any hover that can still fire. The pointers are dereferenced
// unchecked, so none may be null.
MenuNav::MenuNav(std::vector<PixelButton*> menuButtons, std::function<void()> back)
    : buttons(std::move(menuButtons)), onBack(std::move(back)) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->onOver.callback = [this, i] { select(static_cast<int>(i)); };
  }
  // With no buttons this changes nothing: selected stays -1, which move() tests for.
  select(0);
}

// Looks at direct members only, not inside nested groups, and the first menu in member order wins.
// A null entry just fails the cast.
MenuNav* MenuNav::find(const flx::Group& screen) {
  for (flx::Basic* m : screen.members()) {
    if (auto* nav = dynamic_cast<MenuNav*>(m)) return nav;
  }
  return nullptr;
}

void MenuNav::select(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  // One highlight at a time, from this frame on: the old focus goes dark and the new one lights
  // (a button held down with the mouse keeps its pressed look).
  if (selected >= 0) {
    PixelButton* old = buttons[static_cast<std::size_t>(selected)];
    old->focused = false;
    // Selecting the focused button again leaves its status alone; only its focused flag goes off
    // and on.
    if (old != buttons[static_cast<std::size_t>(index)] && old->status() == PixelButton::HIGHLIGHT) {
      old->setStatus(PixelButton::NORMAL);
    }
  }
  selected = index;
  PixelButton* now = buttons[static_cast<std::size_t>(index)];
  now->focused = true;
  if (now->status() == PixelButton::NORMAL) now->setStatus(PixelButton::HIGHLIGHT);
}

void MenuNav::move(int dx, int dy) {
  if (selected < 0) return;
  const flx::Point c = buttons[static_cast<std::size_t>(selected)]->getMidpoint();
  double best = std::numeric_limits<double>::infinity();
  int bestIndex = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (static_cast<int>(i) == selected) continue;
    const flx::Point p = buttons[i]->getMidpoint();
    const double ox = p.x - c.x;
    const double oy = p.y - c.y;
    // The dot product gives the distance ahead, the cross product below the distance aside. Going
    // down (0, 1), a button at offset (10, 30) scores 2 * 10 + 30 = 50 and loses to one at (0,
    // 45), which scores 45.
    const double forward = dx * ox + dy * oy;
    // Buttons level with the focus or behind it are out, so the focus never wraps round.
    if (forward <= 0) continue;
    const double across = std::abs(dy * ox - dx * oy);
    const double score = 2 * across + forward;
    // On equal scores the earlier button in the list stays the choice.
    if (score < best) {
      best = score;
      bestIndex = static_cast<int>(i);
    }
  }
  if (bestIndex >= 0) select(bestIndex);
}

void MenuNav::update(double /*elapsed*/) {
  if (buttons.empty()) return;
  if (waitForRelease) {
    waitForRelease = Controls::pressed({Key::ENTER, Key::SPACE, Key::ESCAPE, Key::BACKSPACE},
                                       {GamepadInputID::ACCEPT, GamepadInputID::START, GamepadInputID::CANCEL});
    // Returns even on the update that finds the keys up, so input counts from the next one.
    return;
  }
  if (Controls::justPressed({Key::UP, Key::W}, {GamepadInputID::DPAD_UP, GamepadInputID::LEFT_STICK_DIGITAL_UP})) {
    move(0, -1);
  } else if (Controls::justPressed({Key::DOWN, Key::S},
                                   {GamepadInputID::DPAD_DOWN, GamepadInputID::LEFT_STICK_DIGITAL_DOWN})) {
    move(0, 1);
  } else if (Controls::justPressed({Key::LEFT, Key::A},
                                   {GamepadInputID::DPAD_LEFT, GamepadInputID::LEFT_STICK_DIGITAL_LEFT})) {
    move(-1, 0);
  } else if (Controls::justPressed({Key::RIGHT, Key::D},
                                   {GamepadInputID::DPAD_RIGHT, GamepadInputID::LEFT_STICK_DIGITAL_RIGHT})) {
    move(1, 0);
  } else if (Controls::justPressed({Key::ENTER, Key::SPACE}, {GamepadInputID::ACCEPT, GamepadInputID::START})) {
    // The index is valid here: the list is not empty, so the constructor focused button 0, and
    // select() stores only indices in range.
    buttons[static_cast<std::size_t>(selected)]->press();
  } else if (onBack && Controls::justPressed({Key::ESCAPE, Key::BACKSPACE}, {GamepadInputID::CANCEL})) {
    onBack();
  }
}

}  // namespace ui
