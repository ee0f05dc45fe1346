// The graphics cache (flx::G::bitmap): bitmaps by key, shared unless asked to be unique.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace flx {

using BitmapPtr = std::shared_ptr<Bitmap>;

class BitmapCache final {
 public:
  // The most every bitmap in the cache may take together: the game's own need a few MB, and no
  // image file, however large a modder makes it, may take a small machine's memory.
  static constexpr std::uint64_t MAX_BYTES = 256ull << 20;

  // The image at an asset path (relative to the asset root), read once and shared. A missing
  // or unreadable file, or one whose pixels would bring the cache to MAX_BYTES: one trace line
  // and a visible placeholder (a magenta and black check), cached under the same key so the
  // line is not repeated.
  BitmapPtr load(std::string_view path);
  // Like load(), but `unique` gives a private copy (under `key`, or a fresh key when empty).
  BitmapPtr load(std::string_view path, bool unique, std::string_view key);
  // A w x h bitmap of one colour; shared under a key made of size and colour unless unique.
  BitmapPtr create(int w, int h, Color color, bool unique = false, std::string_view key = {});
  // Stores a bitmap under a key (replacing what was there) and uploads it.
  BitmapPtr add(std::string_view key, Bitmap bitmap, bool persist = false);

  BitmapPtr get(std::string_view key) const;
  // Whether the image under `key` is the placeholder of a file that could not be read (or was
  // refused), so its user does not tell of it as loaded.
  bool standsIn(std::string_view key) const;
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  // Kept across state switches.
  void setPersist(std::string_view key, bool persist);
  bool persists(std::string_view key) const;
  // A key no entry has yet, starting from `base`.
  std::string uniqueKey(std::string_view base);

  // After a state switch: drops entries that do not persist and that nobody holds any more.
  void clearUnused();
  // Everything, persistent or not (engine shutdown and tests).
  void clear();
  std::size_t size() const { return entries_.size(); }
  // What the cached bitmaps' pixels take together.
  std::uint64_t bytes() const;

  // The checkerboard shown for images that could not be read.
  static Bitmap placeholder(int w = 16, int h = 16);

 private:
  // What MAX_BYTES leaves.
  std::uint64_t room() const;
  struct Entry {
    BitmapPtr bitmap;
    bool persist = false;
    bool standsIn = false;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  unsigned nextKey_ = 0;
};

}  // namespace flx

namespace flx::G {
// The graphics cache every module loads through.
inline BitmapCache bitmap;
}  // namespace flx::G
