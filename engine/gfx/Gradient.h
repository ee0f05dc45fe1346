// Gradient pictures: colours blended from the top row to the bottom one, in bands of equal height.
#pragma once

#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace flx {

class Gradient final {
 public:
  Gradient() = delete;

  // `count` colours running evenly through `colors` (first to last, blended channel by channel
  // between neighbours). The first is exactly the first colour and the last exactly the last; one
  // colour given fills them all, none gives transparent ones.
  static std::vector<Color> createGradientArray(int count, const std::vector<Color>& colors);

  // A width x height picture, `colors` from the top to the bottom. Rows come in bands of
  // `chunkSize` rows of one colour (the last band may be cut short), so the top band is the first
  // colour and the bottom band the last. A chunk size below 1 counts as 1.
  static Bitmap createGradientBitmap(int width, int height, const std::vector<Color>& colors,
                                     int chunkSize = 1);
};

}  // namespace flx
