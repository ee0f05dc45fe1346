// The one maker of on-screen text: crisp bitmap-font text in white, enlarged by a whole factor.
#pragma once

#include <string_view>

#include "engine/text/BitmapText.h"

namespace ui {

class PixelText final {
 public:
  PixelText() = delete;
  // A new text at (x, y) in the default pixel font, drawn in its text colour (white until
  // changed), `scale` times the font size, its hit box the drawn size. Owned by the current
  // state; the caller adds it where it belongs.
  static flx::BitmapText* create(std::string_view text = {}, double x = 0, double y = 0,
                                 int scale = 1);
};

}  // namespace ui
