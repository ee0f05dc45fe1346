// The graphics cache: one bitmap per key, placeholders for unreadable files, uploads on arrival.
#include "engine/gfx/BitmapCache.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/ImageFile.h"
#include "engine/gfx/Renderer.h"

namespace flx {

Bitmap BitmapCache::placeholder(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division makes cells 4 pixels wide and high: (0, 0) is magenta, (4, 0) is black,
      // (4, 4) magenta again.
      b.setPixel(x, y, ((x / 4 + y / 4) % 2) ? Color::BLACK : Color::MAGENTA);
    }
  }
  return b;
}

BitmapPtr BitmapCache::load(std::string_view path) { return load(path, false, {}); }

// The shared entry is loaded first even for a unique request, so the file is read once and private
// copies are made from memory.
BitmapPtr BitmapCache::load(std::string_view path, bool unique, std::string_view key) {
  BitmapPtr shared = get(path);
  if (!shared) {
    Bitmap b;
    // The file is opened only if the first check lets it pass. room() is the limit handed to the
    // reader, so an oversized picture is turned down before decoding.
    const bool unread = assets::unreadable("image", path) || !b.loadPng(assets::fullPath(path), path, room());
    if (unread) b = placeholder();
    shared = add(path, std::move(b));
    // Has to follow add(), which resets the flag to false. The find cannot miss, as add() has just
    // stored this key.
    entries_.find(path)->second.standsIn = unread;
  }
  if (!unique) return shared;
  const std::string k = key.empty() ? uniqueKey(path) : std::string(key);
  // The same strict limit as for files: a copy must take less than the room left, so the total
  // stays under MAX_BYTES.
  if (shared->bytes() >= room()) {
    log::trace("image: no room for another copy of " + std::string(path) + " (" + platform::megabytes(shared->bytes()) +
               ", not under the " + std::to_string(room() >> 20) + " MB left for images)");
    return add(k, placeholder());
  }
  return add(k, *shared);
}

std::uint64_t BitmapCache::bytes() const {
  std::uint64_t total = 0;
  // Summed afresh on each call rather than kept as a counter, because holders of a bitmap can
  // resize it without the cache knowing.
  for (const auto& [key, entry] : entries_) total += entry.bitmap->bytes();
  return total;
}

std::uint64_t BitmapCache::room() const {
  const std::uint64_t used = bytes();
  // add() and create() do not check the limit, so the total can pass it. Without this test the
  // unsigned subtraction would wrap to a huge room.
  return used < MAX_BYTES ? MAX_BYTES - used : 0;
}

BitmapPtr BitmapCache::create(int w, int h, Color color, bool unique, std::string_view key) {
  std::string k(key);
  if (k.empty()) {
    // An 8 x 8 bitmap of 0xFF000000 gets the key "solid:8x8:4278190080".
    k = "solid:" + std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(color.argb);
  }
  if (unique) {
    k = uniqueKey(k);
  } else if (BitmapPtr existing = get(k)) {
    // With a key given by the caller, the bitmap found is returned whatever its size and colour.
    return existing;
  }
  return add(k, Bitmap(w, h, color));
}

BitmapPtr BitmapCache::add(std::string_view key, Bitmap bitmap, bool persist) {
  auto ptr = std::make_shared<Bitmap>(std::move(bitmap));
  render::upload(*ptr);
  // Replacing an entry drops only the cache's reference; users of the old bitmap keep it.
  auto& e = entries_[std::string(key)];
  e.bitmap = ptr;
  // Once persistent, an entry stays so when its bitmap is replaced; only setPersist() can turn
  // that off.
  e.persist = e.persist || persist;
  e.standsIn = false;
  return ptr;
}

bool BitmapCache::standsIn(std::string_view key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.standsIn;
}

BitmapPtr BitmapCache::get(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.bitmap;
}

bool BitmapCache::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void BitmapCache::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

void BitmapCache::setPersist(std::string_view key, bool persist) {
  auto it = entries_.find(key);
  if (it != entries_.end()) it->second.persist = persist;
}

bool BitmapCache::persists(std::string_view key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.persist;
}

std::string BitmapCache::uniqueKey(std::string_view base) {
  std::string k;
  // One counter serves all bases, so "a#1" may be followed by "b#2". The loop steps over keys that
  // callers chose themselves. The key is not reserved until something is added under it.
  do {
    k = std::string(base) + "#" + std::to_string(++nextKey_);
  } while (has(k));
  return k;
}

void BitmapCache::clearUnused() {
  std::erase_if(entries_, [](const auto& kv) {
    // A count of 1 means the cache's own pointer is the last one. Binding the entry by reference
    // matters, since a copy would raise the count.
    return !kv.second.persist && kv.second.bitmap.use_count() == 1;
  });
}

void BitmapCache::clear() { entries_.clear(); }

}  // namespace flx
