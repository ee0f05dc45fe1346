// PixelText: bitmap text dressed the one way the game shows text.
#include "ui/PixelText.h"

#include "engine/core/Make.h"

namespace ui {

flx::BitmapText* PixelText::create(std::string_view text, double x, double y, int scale) {
  auto* t = flx::make<flx::BitmapText>(x, y, text, flx::BitmapFont::getDefaultFont());
  t->useTextColor = true;
  t->textColor = flx::Color::WHITE;
  t->antialiasing = false;
  t->scale.set(scale, scale);
  t->updateHitbox();
  return t;
}

}  // namespace ui
