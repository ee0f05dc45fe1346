// A CPU-side ARGB picture. All pixel work happens here; the renderer keeps one texture per bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Color.h"
#include "engine/math/Rect.h"

namespace flx {

class Bitmap final {
 public:
  Bitmap() = default;
  Bitmap(int w, int h, Color fill = Color::TRANSPARENT);
  // A copy gets its own texture when first drawn.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  // A move takes the pixels and the texture; the source is left empty, with no texture.
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  // Releases its texture.
  ~Bitmap();

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  IntRect bounds() const { return {0, 0, width_, height_}; }

  // Outside the picture: getPixel gives transparent, setPixel does nothing.
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  // Overwrites the pixels of the rectangle (clipped).
  void fillRect(const IntRect& r, Color c);
  void fill(Color c) { fillRect(bounds(), c); }
  // Copies a region of `src` to (dx, dy), replacing pixels (clipped on both sides).
  void copyPixels(const Bitmap& src, const IntRect& srcRect, int dx, int dy);
  // Draws a region of `src` at (dx, dy), blending by its alpha ("source over").
  void draw(const Bitmap& src, const IntRect& srcRect, int dx, int dy);
  void draw(const Bitmap& src, int dx, int dy) { draw(src, src.bounds(), dx, dy); }
  // Resizes to w x h, all pixels `fill`.
  void resize(int w, int h, Color fill = Color::TRANSPARENT);

  // Reads a PNG file (full path). On failure: a trace line naming the file (as `nameForLog` when
  // given, e.g. the asset path), the bitmap is left unchanged and false is returned. A picture
  // that would take `roomBytes` or more is refused before it is decoded.
  bool loadPng(const std::string& path, std::string_view nameForLog = {}, std::uint64_t roomBytes = UINT64_MAX);
  // What the pixels take.
  std::uint64_t bytes() const { return static_cast<std::uint64_t>(pixels_.size()) * sizeof(std::uint32_t); }
  bool savePng(const std::string& path) const;

  // Row-major pixels, 0xAARRGGBB.
  const std::uint32_t* data() const { return pixels_.data(); }
  std::uint32_t* data() {
    dirty_ = true;
    return pixels_.data();
  }

  // Set by every change; the renderer re-uploads the texture and clears it.
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() const { dirty_ = false; }

  // The renderer's texture slot for this bitmap (0 = none yet). Renderer use only.
  std::uint32_t textureId() const { return texture_; }
  void setTextureId(std::uint32_t id) const { texture_ = id; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  mutable bool dirty_ = true;
  mutable std::uint32_t texture_ = 0;
};

}  // namespace flx
