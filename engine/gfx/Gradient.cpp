// Gradient pictures for skies and fades.
#include "engine/gfx/Gradient.h"

#include <algorithm>

namespace flx {

// Builds vertical gradients in two steps: createGradientArray() spreads the given colours over a
// number of shades, and createGradientBitmap() asks it for one shade per band of rows and paints
// the bands from the top down.
std::vector<Color> Gradient::createGradientArray(int count, const std::vector<Color>& colors) {
  std::vector<Color> out(static_cast<std::size_t>(std::max(0, count)), Color::TRANSPARENT);
  if (colors.empty() || out.empty()) return out;
  // A single shade must leave here, since the position below divides by the shade count minus one.
  if (colors.size() == 1 || out.size() == 1) {
    std::fill(out.begin(), out.end(), colors.front());
    return out;
  }
  const double segments = static_cast<double>(colors.size() - 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Position along the whole run of colours, 0 at the first entry and `segments` at the last.
    const double at = segments * static_cast<double>(i) / static_cast<double>(out.size() - 1);
    // The cap keeps from + 1 inside the list at the last shade. Five shades of three colours sit
    // at 0, 0.5, 1, 1.5 and 2; the last gives from = 1 and a blend of 1, exactly the final colour.
    const std::size_t from = std::min(static_cast<std::size_t>(at), colors.size() - 2);
    out[i] = Color::interpolate(colors[from], colors[from + 1], at - static_cast<double>(from));
  }
  return out;
}

Bitmap Gradient::createGradientBitmap(int width, int height, const std::vector<Color>& colors, int chunkSize) {
  width = std::max(1, width);
  height = std::max(1, height);
  chunkSize = std::max(1, chunkSize);
  // Rounds up so that leftover rows get a band: 10 rows in chunks of 4 make 3 bands, and
  // fillRect() clips the last to 2 rows.
  const int bands = (height + chunkSize - 1) / chunkSize;
  const std::vector<Color> shades = createGradientArray(bands, colors);
  Bitmap picture(width, height);
  for (int band = 0; band < bands; ++band) {
    picture.fillRect({0, band * chunkSize, width, chunkSize}, shades[static_cast<std::size_t>(band)]);
  }
  return picture;
}

}  // namespace flx
