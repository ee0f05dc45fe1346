// The graphics cache (flx::G::bitmap): bitmaps by key, shared unless asked to be unique.
#pragma once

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
  // The image at an asset path (relative to the asset root), read once and shared. A missing
  // or unreadable file: one trace line and a visible placeholder (a magenta and black check),
  // cached under the same key so the line is not repeated.
  BitmapPtr load(std::string_view path);
  // Like load(), but `unique` gives a private copy (under `key`, or a fresh key when empty).
  BitmapPtr load(std::string_view path, bool unique, std::string_view key);
  // A w x h bitmap of one colour; shared under a key made of size and colour unless unique.
  BitmapPtr create(int w, int h, Color color, bool unique = false, std::string_view key = {});
  // Stores a bitmap under a key (replacing what was there) and uploads it.
  BitmapPtr add(std::string_view key, Bitmap bitmap, bool persist = false);

  BitmapPtr get(std::string_view key) const;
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

  // The checkerboard shown for images that could not be read.
  static Bitmap placeholder(int w = 16, int h = 16);

 private:
  struct Entry {
    BitmapPtr bitmap;
    bool persist = false;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  unsigned nextKey_ = 0;
};

}  // namespace flx

namespace flx::G {
// The graphics cache every module loads through.
inline BitmapCache bitmap;
}  // namespace flx::G
