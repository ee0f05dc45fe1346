// HelpState: the help picture, the gamepad panel and its lines, and the way back.
#include "HelpState.h"

#include <memory>
#include <vector>

#include "AssetPaths.h"
#include "MenuState.h"
#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/text/BitmapText.h"
#include "ostrel/Controls.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"
#include "ui/PixelText.h"

namespace {

// Array order is the order on screen, top to bottom. The panel has room for one more line: a ninth
// would start at y = 390, but a tenth at 430 falls below the panel's bottom edge at 425.
const char* const PAD_LINES[] = {
    "Right Stick: Aim bow",
    "Right Trigger: Hold to charge up bow. Release to fire",
    "Left Trigger / A: Jump",
    "Left Stick / D-Pad: Move Jim (the player)",
    "Left Stick / D-Pad: Move Jim (the bird) when deployed",
    "Y: Deploy and collect Jim (the bird)",
    "Start: Back to menu",
    "Back: Give up",
};

}  // namespace

void HelpState::create() {
  add(flx::make<flx::Sprite>(0, 0, AssetPaths::help__png));
  createGamepadHelp();
  auto* back = flx::make<ui::PixelButton>(105, 15, "Back", [this] { backMenu(); });
  add(back);
  // The navigation gets the same button and the same action as the mouse click, so both ways out
  // end in backMenu.
  add(flx::make<ui::MenuNav>(std::vector<ui::PixelButton*>{back}, [this] { backMenu(); }));
}

void HelpState::createGamepadHelp() {
  gamepadHelp = flx::make<flx::Group>();
  auto* panel = flx::make<flx::Sprite>(20, 55);
  panel->makeGraphic(760, 370, PANEL_COLOR);
  gamepadHelp->add(panel);
  int i = 0;
  // Rows are 40 pixels apart: i = 0 gives y = 70 and the eighth line, i = 7, gives 350.
  for (const char* line : PAD_LINES) gamepadHelp->add(createText(line, 33, 70 + 40 * i++));
  auto* bowPanel = flx::make<flx::Sprite>(20, 435);
  bowPanel->makeGraphic(285, 35, PANEL_COLOR);
  gamepadHelp->add(bowPanel);
  gamepadHelp->add(createText("LB / RB: Change bow", 33, 444));
  // Set here as well as in update, so the panel is already right before the first update.
  gamepadHelp->visible = ostrel::Controls::usingGamepad;
  add(gamepadHelp);
}

// The text is only created and coloured here; the caller has to add it to a group.
flx::BitmapText* HelpState::createText(std::string_view text, double x, double y) {
  flx::BitmapText* t = ui::PixelText::create(text, x, y, 2);
  t->textColor = TEXT_COLOR;
  return t;
}

void HelpState::backMenu() { flx::G::switchState(std::make_unique<MenuState>()); }

// Uses gamepadHelp without a null check, so create must have run first.
void HelpState::update(double elapsed) {
  flx::State::update(elapsed);
  gamepadHelp->visible = ostrel::Controls::usingGamepad;
}
