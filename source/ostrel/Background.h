// The level's backdrop: a sky gradient fixed to the screen and six tinted parallax strips of one image.
#pragma once

#include <string>
#include <string_view>
#include <array>
#include <utility>

#include "engine/core/Sprite.h"
#include "engine/gfx/Color.h"

namespace flx {
class TileBlock;
}

namespace ostrel {

class Background final : public flx::Sprite {
 public:
  // Strips, back to front; the farthest is the darkest and the slowest.
  static constexpr int STRIP_COUNT = 6;
  // The backdrop image is cut into tiles of this size and repeated across each strip.
  static constexpr int TILE_WIDTH = 256;
  static constexpr int TILE_HEIGHT = 116;
  // Strips reach four screens wide: the slowest scrolls a fifth of the camera, so even the
  // widest level never runs past the end of the nearest one.
  static constexpr int STRIP_SCREENS = 4;
  // Rows of one colour in the sky gradient.
  static constexpr int GRADIENT_CHUNK = 8;

  // Adds the gradient (when both colours parse) and then the six strips to the current state,
  // so they are the first things it draws. This object itself has no picture and is not added.
  // An image larger than a strip (4 screens x TILE_HEIGHT) is cut to it, with one line: no
  // strip could show the rest, and each of the six tinted copies would hold it.
  // `stripOffset` is the vertical gap between two strips, `baseOffset` lifts the whole stack.
  Background(const std::string& background, int stripOffset, int baseOffset, const std::string& gradient1,
             const std::string& gradient2);

  // The sky, screen-fixed, top colour to bottom colour. Unparsable colours: a trace line, no sky.
  void createBackdrop(const std::string& gradient1, const std::string& gradient2);
  // Strip `index` (0 the farthest): the tinted image repeated across 4 screens, at its height on
  // the screen and with its parallax. The caller adds it.
  flx::TileBlock* spawnBackground(int index, const std::string& path, int stripOffset, int baseOffset);
  // A copy of the cached image `path` with every channel multiplied by the tint's (and alpha by
  // `alpha`), cached under path + "_color=" + the tint as a signed decimal; returns that key. A
  // copy already cached under the key is used as it is.
  static std::string bakeColors(flx::Color color, const std::string& path, double alpha = 1);
  // Replaces the cached image `path` by its top-left part of at most the strip's size; one trace
  // line names the file when anything was cut.
  static void cutToStrip(const std::string& path);

  // Strip `index`'s shade: its grey lightness and its horizontal scroll factor.
  static double shadeFactor(int index) { return index * 0.1 + 0.2; }

  // The camera zooms about the screen's top-left corner, so a screen-fixed strip would slide down
  // by the zoom (off the screen when the bird is out): each strip keeps its top on the screen's
  // line at any zoom. Run once a frame, after the zoom may have changed.
  void holdStripsOnScreen(double zoom);

 private:
  // Each strip with the top it has on the screen (in place: a restart allocates nothing more).
  std::array<std::pair<flx::TileBlock*, double>, STRIP_COUNT> strips_{};
};

}  // namespace ostrel
