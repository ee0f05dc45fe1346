// The renderer over SDL: one texture per bitmap, quads by the cheapest exact SDL call.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/SdlContext.h"

namespace flx {
namespace {
// Slot 0 means "no texture"; freed slots are reused.
std::vector<SDL_Texture*> textures{nullptr};
std::vector<std::uint32_t> freeSlots;
// Per slot: every pixel of the bitmap was opaque at its last upload. Such a picture drawn at full
// alpha needs no blending, which on the software renderer costs more than the copy itself.
std::vector<bool> opaque{false};
render::Counters stats;
// A bitmap's texture id is (generation << 20 | slot): ids from before a platform restart are
// stale and never reach another bitmap's texture.
std::uint32_t generation = 1;
constexpr std::uint32_t SLOT_BITS = 20;
constexpr std::uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;

// The slot of a current id, 0 for none or stale.
std::uint32_t slotOf(std::uint32_t id) {
  if (id == 0 || (id >> SLOT_BITS) != (generation & 0xFFFu)) return 0;
  const std::uint32_t slot = id & SLOT_MASK;
  return slot < textures.size() ? slot : 0;
}
std::uint32_t idOf(std::uint32_t slot) { return ((generation & 0xFFFu) << SLOT_BITS) | slot; }

SDL_Texture* textureOf(const Bitmap& b) {
  if (slotOf(b.textureId()) == 0 || b.dirty()) render::upload(b);
  return textures[slotOf(b.textureId())];
}
}  // namespace

namespace platform::sdl {
void releaseAllTextures() {
  for (auto*& t : textures) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  textures.assign(1, nullptr);
  opaque.assign(1, false);
  freeSlots.clear();
  ++generation;
  if ((generation & 0xFFFu) == 0) ++generation;
}

void abandonAllTextures() {
  // Only the plain counter changes: the tables may already be destroyed when this runs, and the
  // textures die with the process.
  ++generation;
  if ((generation & 0xFFFu) == 0) ++generation;
}
}  // namespace platform::sdl

namespace render {

bool ready() { return platform::sdl::context().renderer != nullptr; }

void upload(const Bitmap& b) {
  SDL_Renderer* r = platform::sdl::context().renderer;
  if (!r || b.empty()) return;
  std::uint32_t slot = slotOf(b.textureId());
  SDL_Texture* tex = textures[slot];
  if (tex) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    if (w != b.width() || h != b.height()) {
      SDL_DestroyTexture(tex);
      textures[slot] = nullptr;
      tex = nullptr;
    }
  }
  if (!tex) {
    tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
    if (!tex) {
      log::trace(std::string("render: cannot create a texture (") + SDL_GetError() + ")");
      return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    if (slot == 0) {
      if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
      } else {
        slot = static_cast<std::uint32_t>(textures.size());
        textures.push_back(nullptr);
      }
    }
    textures[slot] = tex;
    b.setTextureId(idOf(slot));
  }
  SDL_UpdateTexture(tex, nullptr, b.data(), b.width() * 4);
  const std::uint32_t* px = b.data();
  const std::size_t count = static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(b.height());
  if (opaque.size() < textures.size()) opaque.resize(textures.size(), false);
  opaque[slot] = std::all_of(px, px + count, [](std::uint32_t c) { return (c >> 24) == 0xFFu; });
  b.clearDirty();
  ++stats.uploads;
}

void release(const Bitmap& b) {
  const std::uint32_t slot = slotOf(b.textureId());
  b.setTextureId(0);
  if (slot == 0 || !textures[slot]) return;
  SDL_DestroyTexture(textures[slot]);
  textures[slot] = nullptr;
  if (slot < opaque.size()) opaque[slot] = false;
  freeSlots.push_back(slot);
}

void quad(const Bitmap& bitmap, const Quad& q) {
  SDL_Renderer* r = platform::sdl::context().renderer;
  if (!r || q.source.empty() || q.alpha <= 0) return;
  SDL_Texture* tex = textureOf(bitmap);
  if (!tex) return;
  const double sx = q.scale.x * (q.flipX ? -1 : 1);
  const double sy = q.scale.y * (q.flipY ? -1 : 1);
  if (sx == 0 || sy == 0) return;
  const SDL_Rect src{q.source.x, q.source.y, q.source.width, q.source.height};
  const double w = std::abs(sx) * q.source.width;
  const double h = std::abs(sy) * q.source.height;
  // The pivot lands at (x + origin); a mirrored axis hangs the picture on the other side of it.
  const double pivotX = q.x + q.origin.x;
  const double pivotY = q.y + q.origin.y;
  const double left = pivotX - (sx > 0 ? std::abs(sx) * q.origin.x : std::abs(sx) * (q.source.width - q.origin.x));
  const double top = pivotY - (sy > 0 ? std::abs(sy) * q.origin.y : std::abs(sy) * (q.source.height - q.origin.y));
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                      static_cast<float>(h)};
  const Color tint = q.color;
  SDL_SetTextureColorMod(tex, static_cast<Uint8>(tint.red()), static_cast<Uint8>(tint.green()),
                         static_cast<Uint8>(tint.blue()));
  const double a = std::clamp(q.alpha, 0.0, 1.0) * tint.alphaFloat();
  const Uint8 alphaMod = static_cast<Uint8>(std::lround(a * 255));
  SDL_SetTextureAlphaMod(tex, alphaMod);
  const std::uint32_t slot = slotOf(bitmap.textureId());
  const bool solid = alphaMod == 255 && slot < opaque.size() && opaque[slot];
  SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++stats.quads;
  const double turn = std::fmod(q.angle, 360.0);
  if (turn == 0 && sx > 0 && sy > 0) {
    SDL_RenderCopyF(r, tex, &src, &dst);
    return;
  }
  ++stats.transformed;
  const SDL_FPoint center{static_cast<float>(pivotX - left), static_cast<float>(pivotY - top)};
  int flip = SDL_FLIP_NONE;
  if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (sy < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(r, tex, &src, &dst, turn, &center, static_cast<SDL_RendererFlip>(flip));
}

void fillRect(const Rect& rect, Color color) {
  SDL_Renderer* r = platform::sdl::context().renderer;
  if (!r || color.alpha() == 0) return;
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(color.red()), static_cast<Uint8>(color.green()),
                         static_cast<Uint8>(color.blue()), static_cast<Uint8>(color.alpha()));
  const SDL_FRect f{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
                    static_cast<float>(rect.height)};
  // An opaque fill needs no blending, which is far cheaper on the software renderer.
  SDL_SetRenderDrawBlendMode(r, color.alpha() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectF(r, &f);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

Counters counters() { return stats; }
void resetCounters() { stats = {}; }

}  // namespace render
}  // namespace flx
