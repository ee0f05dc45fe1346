// The menus' button: a face painted in code into one shared sheet, a pixel-font caption, a focus.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Color.h"
#include "engine/text/BitmapText.h"
#include "engine/ui/TypedButton.h"

namespace ui {

class PixelButton final : public flx::TypedButton<flx::BitmapText> {
 public:
  struct Style {
    flx::Color outline;
    flx::Color shadow;
    flx::Color face;
    flx::Color text;
    flx::Color light;
  };

  static constexpr int BUTTON_WIDTH = 80;
  static constexpr int BUTTON_HEIGHT = 20;
  static constexpr std::string_view GRAPHIC_KEY = "ui.PixelButton";
  // One look per button status: normal, highlight (hovered or focused), pressed, disabled.
  static const std::array<Style, 4> STYLES;

  // The caption is made with PixelText and centred in the button; `onClick` runs on a click or
  // on press().
  PixelButton(double px, double py, std::string_view text, std::function<void()> onClick);

  // Holds the keyboard/gamepad focus of its MenuNav.
  bool focused = false;

  // As if clicked: the onUp callback, then its sound restarted.
  void press();

  // The sheet of all four looks, 320 x 20, painted the first time and then kept in the graphics
  // cache for the rest of the run.
  static flx::BitmapPtr getGraphic();
  // One 80 x 20 frame in `style` with its left edge at column `x`: outline with cut corners, a
  // face lit from the top left.
  static void paintFrame(flx::Bitmap& bitmap, int x, const Style& style);

  // A focused, highlighted button keeps its highlight when the mouse is elsewhere; otherwise
  // the mouse rules, and a focused button that fell back to normal lights up again. An unfocused
  // button reacts to the mouse only when it moves or clicks, so a pointer resting on it after
  // the keyboard moved on shows no second highlight.
  void updateButton() override;
  // The caption takes the text colour of the new status.
  int setStatus(int value) override;
};

}  // namespace ui
