// Bitmap pixel work: fills, copies, alpha blending, PNG reading and writing through the platform.
#include "engine/gfx/Bitmap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ImageFile.h"

namespace flx {

Bitmap::Bitmap(int w, int h, Color fill) { resize(w, h, fill); }

// Leaves dirty_ and texture_ at their defaults (true and 0). Taking over the other bitmap's
// texture id would make two destructors release the same texture.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // This bitmap keeps its own texture slot. Only the flag tells the renderer that the slot no
    // longer matches the pixels.
    dirty_ = true;
  }
  return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      dirty_(other.dirty_),
      texture_(other.texture_) {
  // The size must go to zero together with the pixels, since the bounds checks rely on it. A
  // texture id of 0 keeps the source's destructor from releasing the texture that moved here.
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.dirty_ = true;
  other.texture_ = 0;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    // Our own texture has to go before its id is overwritten, as nothing else here remembers it.
    if (texture_ != 0) render::release(*this);
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    dirty_ = other.dirty_;
    texture_ = other.texture_;
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.dirty_ = true;
    other.texture_ = 0;
  }
  return *this;
}

Bitmap::~Bitmap() {
  if (texture_ != 0) render::release(*this);
}

void Bitmap::resize(int w, int h, Color fill) {
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  // Each side is widened before the multiplication: 50000 x 50000 is 2.5 billion pixels, too many
  // for an int. Negative sizes have become 0 by now, so the cast cannot wrap.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill.argb);
  dirty_ = true;
}

Color Bitmap::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::TRANSPARENT;
  // Rows lie one after another, so in a picture 10 wide the pixel (3, 2) is at 2 * 10 + 3 = 23.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Bitmap::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = c.argb;
  dirty_ = true;
}

void Bitmap::fillRect(const IntRect& r, Color c) {
  // Clipping once up front lets the loop fill whole row spans without checking each pixel.
  const IntRect clip = r.intersection(bounds());
  for (int y = clip.y; y < clip.bottom(); ++y) {
    auto* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::fill(row + clip.x, row + clip.right(), c.argb);
  }
  dirty_ = true;
}

namespace {
// Clips a copy of srcRect from src to (dx, dy) on dst; returns the source region that lands.
bool clipCopy(const Bitmap& src, const IntRect& dstBounds, IntRect srcRect, int& dx, int& dy,
              IntRect& out) {
  srcRect = srcRect.intersection(src.bounds());
  // Shift so the destination is inside its bounds.
  IntRect target{dx, dy, srcRect.width, srcRect.height};
  IntRect landed = target.intersection(dstBounds);
  // Nothing lands: dx, dy and out are left as they were, and the callers return without marking
  // the bitmap dirty.
  if (landed.empty()) return false;
  // What was cut off the left or top of the target is skipped in the source too. With srcRect.x
  // 10, width 8 and dx -3, the landed part starts at 0 and is 5 wide, so reading starts at 13 and
  // dx becomes 0.
  out = {srcRect.x + (landed.x - target.x), srcRect.y + (landed.y - target.y), landed.width,
         landed.height};
  dx = landed.x;
  dy = landed.y;
  return true;
}
}  // namespace

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int dx, int dy) {
  IntRect s;
  if (!clipCopy(src, bounds(), srcRect, dx, dy, s)) return;
  // Copying within one bitmap reads from a snapshot, because overlapping regions would otherwise
  // read pixels this loop has already replaced. For any other source the snapshot is just an empty
  // bitmap.
  const Bitmap copy = (&src == this) ? src : Bitmap();
  const Bitmap& from = (&src == this) ? copy : src;
  for (int row = 0; row < s.height; ++row) {
    const auto* in = from.data() + static_cast<std::size_t>(s.y + row) * from.width_ + s.x;
    auto* out = pixels_.data() + static_cast<std::size_t>(dy + row) * width_ + dx;
    std::copy(in, in + s.width, out);
  }
  dirty_ = true;
}

void Bitmap::draw(const Bitmap& src, const IntRect& srcRect, int dx, int dy) {
  IntRect s;
  if (!clipCopy(src, bounds(), srcRect, dx, dy, s)) return;
  const Bitmap copy = (&src == this) ? src : Bitmap();
  const Bitmap& from = (&src == this) ? copy : src;
  for (int row = 0; row < s.height; ++row) {
    const auto* in = from.data() + static_cast<std::size_t>(s.y + row) * from.width_ + s.x;
    auto* out = pixels_.data() + static_cast<std::size_t>(dy + row) * width_ + dx;
    for (int i = 0; i < s.width; ++i) {
      const Color a(in[i]);
      const int sa = a.alpha();
      // The two common cases skip the arithmetic: an opaque pixel replaces what is below it, and a
      // fully transparent one leaves it alone.
      if (sa == 255) {
        out[i] = a.argb;
        continue;
      }
      if (sa == 0) continue;
      const Color b(out[i]);
      // The destination counts only as far as the source lets it through. With sa 128 over an
      // opaque pixel, da is 255 * 127 / 255 = 127 and oa is 255.
      const int da = b.alpha() * (255 - sa) / 255;
      const int oa = sa + da;
      // Colours are stored without their alpha multiplied in, so each is weighted by its own alpha
      // and the sum divided by the resulting one. Red 255 at alpha 128 over opaque black gives 255
      // * 128 / 255 = 128.
      auto mix = [&](int sc, int dc) { return oa == 0 ? 0 : (sc * sa + dc * da) / oa; };
      out[i] = Color::fromARGB(oa, mix(a.red(), b.red()), mix(a.green(), b.green()),
                               mix(a.blue(), b.blue()))
                   .argb;
    }
  }
  dirty_ = true;
}

bool Bitmap::loadPng(const std::string& path, std::string_view nameForLog, std::uint64_t roomBytes) {
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> pixels;
  std::string why;
  // Decoding goes into locals, so a failed read cannot leave a half-changed bitmap behind.
  if (!platform::readPng(path, w, h, pixels, why, roomBytes)) {
    log::trace("image: cannot read " + (nameForLog.empty() ? path : std::string(nameForLog)) + " (" + why + ")");
    return false;
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(pixels);
  dirty_ = true;
  return true;
}

bool Bitmap::savePng(const std::string& path) const {
  std::string why;
  if (!platform::writePng(path, width_, height_, pixels_, why)) {
    log::trace("image: cannot write " + path + " (" + why + ")");
    return false;
  }
  return true;
}

}  // namespace flx
