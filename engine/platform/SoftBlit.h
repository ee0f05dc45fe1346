// Plain copies straight into a 32-bit picture, for the software renderer: each row of a source
// picture is kept as the runs of pixels that show, so clear pixels cost nothing, opaque runs are
// row copies, and only pixels in between are blended (to the very values SDL's alpha blit gives).
#pragma once

#include <cstdint>
#include <vector>

namespace flx::platform::soft {

// A 32-bit ARGB picture in memory; `pitch` counts pixels.
struct Target {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// The source pixel over the target pixel, as SDL's software renderer blends a picture with an
// alpha channel: clear leaves it, opaque replaces it, anything between mixes each channel.
std::uint32_t blend(std::uint32_t src, std::uint32_t dst);

// The source pixel over the target pixel with the source's colour and alpha multiplied by
// `modulation` (0xAARRGGBB) first, as SDL's software renderer blends a tinted or faded copy.
std::uint32_t blendModulated(std::uint32_t src, std::uint32_t dst, std::uint32_t modulation);

// A region of a picture (sx, sy, w, h), inside it, placed with its top-left at (dx, dy), mirrored
// across either axis, its colour and alpha multiplied by `modulation` (0xAARRGGBB; all ones
// leaves them).
struct Copy {
  int sx = 0;
  int sy = 0;
  int w = 0;
  int h = 0;
  int dx = 0;
  int dy = 0;
  bool flipX = false;
  bool flipY = false;
  std::uint32_t modulation = 0xFFFFFFFFu;
};

// The plain copy of an opaque region, neither mirrored nor modulated: rows copied whole, no runs
// needed.
void copy(const std::uint32_t* pixels, int width, const Copy& copy, const Target& target);

// A copy of a region (inside the picture `width` pixels to a row) turned by `angle` degrees
// clockwise about (centerX, centerY), measured from the region's top-left at (dx, dy), mirrored
// as asked first: each target pixel takes its nearest source pixel by the same fixed-point steps
// as SDL's software renderer, then blends as a plain copy does. False, drawing nothing, for a
// turn by a whole number of quarter turns (SDL takes another path for those).
bool turn(const std::uint32_t* pixels, int width, const Copy& copy, double angle, float centerX, float centerY,
          const Target& target);

class Runs {
 public:
  // Reads the picture (row-major ARGB, `width` pixels to a row) once.
  void build(const std::uint32_t* pixels, int width, int height);
  // The runs of a picture known to be opaque all over, without reading it.
  void buildOpaque(int width, int height);
  void clear();
  // Whether build or buildOpaque has run since the last clear.
  bool built() const { return !rowStart_.empty(); }
  // Draws a region of the picture the runs were built from (`pixels`), cut to the target.
  void draw(const std::uint32_t* pixels, const Copy& copy, const Target& target) const;
  int height() const { return static_cast<int>(rowStart_.empty() ? 0 : rowStart_.size() - 1); }

 private:
  struct Run {
    std::int32_t x;
    std::int32_t length;
    std::uint8_t kind;  // how the run is drawn (see RunKind in the source)
  };
  static constexpr int CELL = 16;
  int width_ = 0;
  int columns_ = 0;                      // CELL-wide columns to a row
  std::vector<std::uint32_t> rowStart_;  // index of each row's first run; one more at the end
  // For each row and column, the first run of the row ending past the column's left edge, so a
  // copy of a region finds its first run without a search.
  std::vector<std::uint32_t> cellFirst_;
  std::vector<Run> runs_;
};

}  // namespace flx::platform::soft
