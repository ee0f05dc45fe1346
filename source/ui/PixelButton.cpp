// PixelButton: the painted sheet, the caption's placement and colour, and focus-aware hovering.
#include "ui/PixelButton.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/G.h"
#include "ui/PixelText.h"

namespace ui {

const std::array<PixelButton::Style, 4> PixelButton::STYLES{{
    {0xFF1B0C03, 0xFF4A2006, 0xFF7A3A10, 0xFFF3E2C0, 0xFFA85A22},
    {0xFFFFCC33, 0xFF6A300C, 0xFFB0561A, 0xFFFFFFFF, 0xFFE08A40},
    // Pressed: dark top-left, lighter bottom-right, so the face looks pushed in.
    {0xFFFFCC33, 0xFF8A4416, 0xFF5A2808, 0xFFE8C890, 0xFF3A1804},
    {0xFF2A2A2A, 0xFF404040, 0xFF5A5A5A, 0xFF9A9A9A, 0xFF707070},
}};

PixelButton::PixelButton(double px, double py, std::string_view text, std::function<void()> onClick)
    : TypedButton(px, py, std::move(onClick)) {
  loadBitmap(getGraphic(), true, BUTTON_WIDTH, BUTTON_HEIGHT);
  labelAlphas = {1, 1, 1, 1};

  flx::BitmapText* caption = PixelText::create(text);
  caption->autoSize = false;
  caption->fieldWidth = static_cast<int>(width);
  caption->alignment = flx::TextAlign::CENTER;
  caption->refresh();
  // Centred vertically on top of the engine's offsets, which keep the pressed caption a pixel
  // lower.
  const int k = static_cast<int>(std::floor((height - caption->height) * 0.5));
  for (auto& at : labelOffsets) at.y += k + 1;
  label = caption;
  label->textColor = STYLES[static_cast<std::size_t>(status())].text;
}

void PixelButton::press() { onUp.fire(); }

flx::BitmapPtr PixelButton::getGraphic() {
  if (flx::BitmapPtr cached = flx::G::bitmap.get(GRAPHIC_KEY)) return cached;
  flx::Bitmap sheet(static_cast<int>(STYLES.size()) * BUTTON_WIDTH, BUTTON_HEIGHT, flx::Color(0x00000000));
  for (std::size_t i = 0; i < STYLES.size(); ++i) {
    paintFrame(sheet, static_cast<int>(i) * BUTTON_WIDTH, STYLES[i]);
  }
  return flx::G::bitmap.add(GRAPHIC_KEY, std::move(sheet), true);
}

void PixelButton::paintFrame(flx::Bitmap& bitmap, int x, const Style& style) {
  bitmap.fillRect({x, 0, 80, 20}, style.outline);
  bitmap.fillRect({x + 1, 1, 78, 18}, style.face);
  bitmap.fillRect({x + 1, 1, 78, 1}, style.light);
  bitmap.fillRect({x + 1, 1, 1, 18}, style.light);
  // The shadow goes on after the light, so it owns the two inner corners where they meet.
  bitmap.fillRect({x + 1, 18, 78, 1}, style.shadow);
  bitmap.fillRect({x + 78, 1, 1, 18}, style.shadow);
  const flx::Color clear(0x00000000);
  bitmap.setPixel(x, 0, clear);
  bitmap.setPixel(x + 79, 0, clear);
  bitmap.setPixel(x, 19, clear);
  bitmap.setPixel(x + 79, 19, clear);
}

void PixelButton::updateButton() {
  const flx::Mouse& mouse = flx::G::mouse;
  const bool mouseActed = mouse.justMoved() || mouse.justPressed() || mouse.justReleased();
  // The highlight follows the device that acted last: after the keyboard or a pad moved the focus
  // away, a pointer that merely rests on this button does not light it.
  if (!focused && !mouseActed && status() != PRESSED) {
    if (status() == HIGHLIGHT) setStatus(NORMAL);
    return;
  }
  if (focused && status() == HIGHLIGHT && !overlapsMouse()) return;
  TypedButton::updateButton();
  // The mouse took this button (pressed it without coming onto it first): the focus follows.
  if (!focused && (status() == HIGHLIGHT || status() == PRESSED) && onOver.callback) onOver.callback();
  if (focused && status() == NORMAL) setStatus(HIGHLIGHT);
}

int PixelButton::setStatus(int value) {
  const int now = TypedButton::setStatus(value);
  if (label != nullptr) label->textColor = STYLES[static_cast<std::size_t>(now)].text;
  return now;
}

}  // namespace ui
