// The weapons display's pieces and their layout against the scroll.
#include "ostrel/ArrowUi.h"

#include <string>

#include "AssetPaths.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/text/BitmapText.h"
#include "ostrel/Arm.h"
#include "ostrel/Controls.h"
#include "ostrel/Player.h"
#include "ui/PixelText.h"

namespace ostrel {
namespace {

constexpr std::string_view kIcons[] = {
    AssetPaths::bow_ui__png,
    AssetPaths::bow_triple_ui__png,
    AssetPaths::bow_automatic_ui__png,
    AssetPaths::bow_shotgun_ui__png,
};

// Corner of the display and the spacing of its pieces, in world pixels from the scroll.
constexpr double MARGIN = 10;
constexpr double ICON_STEP = 50;
constexpr double BOW_TEXT_Y = 62;
constexpr double AMMO_TEXT_Y = 80;
// The palette's "ink": white text over the pale stone of a tower stays readable with it.
constexpr flx::Color TEXT_SHADOW = 0xFF140F1E;

flx::BitmapText* hudText() {
  flx::BitmapText* t = ui::PixelText::create("", MARGIN, MARGIN, 2);
  t->borderStyle = flx::TextBorder::SHADOW;
  t->borderColor = TEXT_SHADOW;
  return t;
}

}  // namespace

ArrowUi::ArrowUi(Player* jim) : flx::Sprite(0, 0), jimPointer(jim) {
  flx::State* state = flx::G::state();
  for (std::string_view icon : kIcons) bowTiles.push_back(flx::make<flx::Sprite>(0, 0, icon));
  bowText = hudText();
  if (state) state->add(bowText);
  ammoText = hudText();
  if (state) state->add(ammoText);
  crosshair = flx::make<flx::Sprite>(0, 0, AssetPaths::cursor__png);
  crosshair->visible = false;
  if (state) state->add(crosshair);
  visible = false;
  for (flx::Sprite* tile : bowTiles) {
    if (state) state->add(tile);
  }
  currentBow = 0;
  // The camera follows the player after the state's update; laying out again then keeps the
  // pieces in the corner of the picture that is drawn, not the one of the frame before.
  afterCamera_ = flx::G::signals.postUpdate.add([this] {
    if (exists) layout();
  });
}

ArrowUi::~ArrowUi() {
  flx::G::signals.postUpdate.remove(afterCamera_);
}

void ArrowUi::update(double elapsed) {
  flx::Sprite::update(elapsed);
  layout();
  for (std::size_t i = 0; i < bowTiles.size(); ++i) {
    bowTiles[i]->alpha = static_cast<int>(i) == currentBow ? 1.0 : UNLIT_ALPHA;
  }
  const Arm* arm = jimPointer ? jimPointer->getArm() : nullptr;
  bowText->text = arm ? arm->getName() : std::string();
  ammoText->text = "Arrows: " + std::to_string(jimPointer ? jimPointer->getAmmo() : 0);
  crosshair->visible = Controls::gamepadAim;
  crosshair->setPosition(Controls::aim.x - crosshair->width * 0.5,
                         Controls::aim.y - crosshair->height * 0.5);
}

void ArrowUi::layout() {
  const flx::Point scroll = flx::G::camera.scroll;
  for (std::size_t i = 0; i < bowTiles.size(); ++i) {
    bowTiles[i]->setPosition(scroll.x + MARGIN + ICON_STEP * static_cast<double>(i),
                             scroll.y + MARGIN);
  }
  bowText->setPosition(scroll.x + MARGIN, scroll.y + BOW_TEXT_Y);
  ammoText->setPosition(scroll.x + MARGIN, scroll.y + AMMO_TEXT_Y);
}

}  // namespace ostrel
