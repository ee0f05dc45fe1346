// The renderer over SDL: one texture per bitmap, quads by the cheapest exact SDL call; on the
// software renderer the engine makes plain copies itself, straight into the picture, and SDL's
// texture of a bitmap is made only once SDL has to draw it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlContext.h"
#include "engine/platform/SoftBlit.h"

namespace flx {
namespace {
// A slot per uploaded bitmap, holding its texture once it has one. Slot 0 means "none"; freed
// slots are reused.
std::vector<SDL_Texture*> textures{nullptr};
std::vector<std::uint32_t> freeSlots;
// Per slot: what SDL was last told about the texture, so a quad drawn like the one before costs
// no calls, and whether every pixel of the bitmap was opaque at its last upload (such a picture
// drawn at full alpha needs no blending, which on the software renderer costs more than the copy).
// A texture keeps one blend mode: changing it makes the software renderer choose its blitter
// again on the next copy, which cost more than the copy for tiles that alternate between opaque
// and blended. A bitmap drawn both ways has a twin texture of the same pixels in the other mode.
struct TextureState {
  std::uint32_t modulation = 0xFFFFFFFFu;  // alpha and colour modulation as 0xAARRGGBB
  SDL_Texture* twin = nullptr;             // the same pixels in the other blend mode, made on demand
  std::uint32_t twinModulation = 0xFFFFFFFFu;
  bool used = false;   // the slot belongs to a bitmap
  bool stale = false;  // the textures (if any) lag behind the bitmap's pixels
  bool opaque = false;
  // Each CELL x CELL square's kind, row by row, `columns` to a row: a tile or frame cut from a
  // sheet that is opaque or empty there is copied or skipped without looking at its pixels.
  std::vector<std::uint8_t> cells;
  int columns = 0;
  int width = 0;
  int height = 0;
  // On the software renderer: the runs of showing pixels of each row, for copies made straight
  // into the picture, worked out at the first such copy that needs them after an upload.
  platform::soft::Runs runs;
};
enum Coverage : std::uint8_t { CLEAR, SOLID, MIXED };
constexpr int CELL = 16;
// Regions larger than this many cells are not looked up (taken as mixed).
constexpr int MAX_CELLS_LOOKED_UP = 16;

Coverage combine(Coverage a, Coverage b) { return a == b ? a : MIXED; }

// Opacity and cells of a picture in one pass over its pixels. Each cell gathers
// the kinds of pixel it holds as bits: 1 clear, 2 opaque, 4 partly transparent.
Coverage kindOf(unsigned bits) { return bits == 1 ? CLEAR : bits == 2 ? SOLID : MIXED; }

void measure(const Bitmap& b, TextureState& st) {
  st.width = b.width();
  st.height = b.height();
  st.columns = (b.width() + CELL - 1) / CELL;
  const int cellRows = (b.height() + CELL - 1) / CELL;
  std::vector<std::uint8_t> cellBits(static_cast<std::size_t>(st.columns) * static_cast<std::size_t>(cellRows), 0);
  unsigned allBits = 0;
  for (int y = 0; y < b.height(); ++y) {
    const std::uint32_t* row = b.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width());
    std::uint8_t* cells = cellBits.data() + static_cast<std::size_t>(y / CELL) * static_cast<std::size_t>(st.columns);
    unsigned rowBits = 0;
    for (int x0 = 0, c = 0; x0 < b.width(); x0 += CELL, ++c) {
      const int x1 = std::min(b.width(), x0 + CELL);
      unsigned bits = 0;
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t a = row[x] >> 24;
        bits |= a == 0 ? 1u : a == 0xFFu ? 2u : 4u;
      }
      cells[c] = static_cast<std::uint8_t>(cells[c] | bits);
      rowBits |= bits;
    }
    allBits |= rowBits;
  }
  st.cells.resize(cellBits.size());
  for (std::size_t i = 0; i < cellBits.size(); ++i) st.cells[i] = kindOf(cellBits[i]);
  st.opaque = allBits == 2;
}

// What the region shows: nothing, only opaque pixels, or a mix (also when it is too big to ask).
Coverage coverage(const TextureState& st, const SDL_Rect& src) {
  if (st.opaque) return SOLID;
  const int x0 = std::max(0, src.x);
  const int y0 = std::max(0, src.y);
  const int x1 = std::min(st.width, src.x + src.w);
  const int y1 = std::min(st.height, src.y + src.h);
  if (x1 <= x0 || y1 <= y0 || st.cells.empty()) return MIXED;
  const int cx0 = x0 / CELL;
  const int cx1 = (x1 - 1) / CELL;
  const int cy0 = y0 / CELL;
  const int cy1 = (y1 - 1) / CELL;
  if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > MAX_CELLS_LOOKED_UP) return MIXED;
  auto kind = static_cast<Coverage>(st.cells[static_cast<std::size_t>(cy0 * st.columns + cx0)]);
  for (int cy = cy0; cy <= cy1 && kind != MIXED; ++cy) {
    for (int cx = cx0; cx <= cx1; ++cx) kind = combine(kind, static_cast<Coverage>(st.cells[static_cast<std::size_t>(cy * st.columns + cx)]));
  }
  return kind;
}

// Whether the renderer is SDL's software one (asked once per platform start).
SDL_Renderer* known = nullptr;
bool isSoftware = false;
bool software(SDL_Renderer* r) {
  if (r != known) {
    SDL_RendererInfo info{};
    isSoftware = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    known = r;
  }
  return isSoftware;
}

SDL_BlendMode primaryMode(const TextureState& st) { return st.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

void modulate(SDL_Texture* tex, std::uint32_t& sent, std::uint32_t modulation) {
  if (modulation == sent) return;
  SDL_SetTextureColorMod(tex, static_cast<Uint8>(modulation >> 16), static_cast<Uint8>(modulation >> 8),
                         static_cast<Uint8>(modulation));
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(modulation >> 24));
  sent = modulation;
}

SDL_Texture* makeTexture(SDL_Renderer* r, const Bitmap& b, SDL_BlendMode blend) {
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
  if (!tex) {
    log::trace(std::string("render: cannot create a texture (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, blend);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  return tex;
}

// The bitmap's texture in `blend` mode with `modulation` applied, or nullptr.
SDL_Texture* face(SDL_Renderer* r, const Bitmap& b, SDL_Texture* primary, TextureState& st, SDL_BlendMode blend,
                  std::uint32_t modulation) {
  if (blend == primaryMode(st)) {
    modulate(primary, st.modulation, modulation);
    return primary;
  }
  if (!st.twin) {
    st.twin = makeTexture(r, b, blend);
    if (!st.twin) return nullptr;
    SDL_UpdateTexture(st.twin, nullptr, b.data(), b.width() * 4);
    st.twinModulation = 0xFFFFFFFFu;
  }
  modulate(st.twin, st.twinModulation, modulation);
  return st.twin;
}

std::vector<TextureState> states{TextureState{}};
render::Counters stats;
// The clear waiting for the frame's first drawing, if any.
bool clearPending = false;
std::uint32_t clearColour = 0xFF000000u;

void clearNow() {
  if (!clearPending) return;
  clearPending = false;
  platform::clear(clearColour);
}

bool directCopies = true;

// The picture the software renderer draws into, when plain copies can go straight there.
platform::soft::Target directTarget(SDL_Renderer* r) {
  SDL_Surface* s = platform::sdl::context().surface;
  if (!directCopies || !s || !software(r) || SDL_MUSTLOCK(s) || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    return {};
  }
  return {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}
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

// The bitmap's slot, uploaded first when it has none or has changed; 0 when it cannot be.
std::uint32_t slotFor(const Bitmap& b) {
  if (slotOf(b.textureId()) == 0 || b.dirty()) render::upload(b);
  return slotOf(b.textureId());
}

// The bitmap's texture, made or brought up to date with its pixels first; nullptr when SDL cannot
// make it (the reason is traced).
SDL_Texture* textureFor(SDL_Renderer* r, const Bitmap& b, std::uint32_t slot) {
  TextureState& st = states[slot];
  SDL_Texture* tex = textures[slot];
  if (tex && !st.stale) return tex;
  if (!tex) {
    tex = makeTexture(r, b, primaryMode(st));
    if (!tex) return nullptr;
    textures[slot] = tex;
    st.modulation = 0xFFFFFFFFu;  // what a new texture starts with
  }
  SDL_UpdateTexture(tex, nullptr, b.data(), b.width() * 4);
  if (st.twin) SDL_UpdateTexture(st.twin, nullptr, b.data(), b.width() * 4);
  st.stale = false;
  return tex;
}
}  // namespace

namespace platform::sdl {
void releaseAllTextures() {
  for (auto*& t : textures) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  for (TextureState& st : states) {
    if (st.twin) SDL_DestroyTexture(st.twin);
  }
  textures.assign(1, nullptr);
  states.assign(1, TextureState{});
  known = nullptr;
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
  if (slot != 0 && (states[slot].width != b.width() || states[slot].height != b.height())) {
    // A new size needs new textures; they are made again as below.
    if (textures[slot]) SDL_DestroyTexture(textures[slot]);
    if (states[slot].twin) SDL_DestroyTexture(states[slot].twin);
    states[slot].twin = nullptr;
    textures[slot] = nullptr;
  }
  if (slot == 0) {
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(textures.size());
      textures.push_back(nullptr);
    }
    if (states.size() < textures.size()) states.resize(textures.size());
    states[slot] = TextureState{};
    states[slot].used = true;
    b.setTextureId(idOf(slot));
  }
  TextureState& st = states[slot];
  const SDL_BlendMode before = primaryMode(st);
  measure(b, st);
  st.runs.clear();
  if (primaryMode(st) != before) {
    // The picture's opacity changed: the two textures swap modes.
    if (textures[slot]) SDL_SetTextureBlendMode(textures[slot], primaryMode(st));
    if (st.twin) SDL_SetTextureBlendMode(st.twin, before);
  }
  st.stale = true;
  // The software renderer draws most copies from the bitmap itself: SDL's texture, a second
  // copy of every picture, waits until SDL has to draw one. Elsewhere the upload is done now,
  // so it does not land in a frame.
  if (!software(r) && !textureFor(r, b, slot)) {
    // No texture: the slot goes, and the next draw tries again.
    release(b);
    return;
  }
  b.clearDirty();
  ++stats.uploads;
}

void release(const Bitmap& b) {
  const std::uint32_t slot = slotOf(b.textureId());
  b.setTextureId(0);
  if (slot == 0 || slot >= states.size() || !states[slot].used) return;
  if (textures[slot]) SDL_DestroyTexture(textures[slot]);
  textures[slot] = nullptr;
  if (states[slot].twin) SDL_DestroyTexture(states[slot].twin);
  states[slot] = TextureState{};
  freeSlots.push_back(slot);
}

void quad(const Bitmap& bitmap, const Quad& q) {
  SDL_Renderer* r = platform::sdl::context().renderer;
  if (!r || q.source.empty() || q.alpha <= 0) return;
  const std::uint32_t slot = slotFor(bitmap);
  if (slot == 0) return;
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
  const double a = std::clamp(q.alpha, 0.0, 1.0) * tint.alphaFloat();
  const auto alphaMod = static_cast<std::uint32_t>(std::lround(a * 255));
  TextureState& st = states[slot];
  const std::uint32_t modulation = (alphaMod << 24) | (tint.argb & 0xFFFFFFu);
  ++stats.quads;
  const Coverage shows = coverage(st, src);
  if (shows == CLEAR) return;
  if (clearPending) {
    const auto& ctx = platform::sdl::context();
    const int x0 = render::landing(dst.x);
    const int y0 = render::landing(dst.y);
    const bool covers = shows == SOLID && alphaMod == 255 && std::fmod(q.angle, 360.0) == 0 && sx > 0 && sy > 0 &&
                        w == src.w && h == src.h && x0 <= 0 && y0 <= 0 && x0 + src.w >= ctx.width &&
                        y0 + src.h >= ctx.height;
    if (covers) {
      clearPending = false;
    } else {
      clearNow();
    }
  }
  const double turn = std::fmod(q.angle, 360.0);
  const bool plain = turn == 0 && sx > 0 && sy > 0;
  if (!plain) ++stats.transformed;
  // The software renderer cuts a copy's width and height to whole pixels toward zero: a copy
  // scaled under a pixel either way draws nothing there (a shrinking particle, a far trail star).
  const platform::soft::Target target = directTarget(r);
  if (target.pixels && (static_cast<int>(dst.w) == 0 || static_cast<int>(dst.h) == 0)) return;
  // An unscaled copy of a region inside the picture, mirrored, turned or neither, goes straight
  // into the software renderer's picture: SDL would look at every pixel, mirror or turn through a
  // picture of its own, and pay for a call. Whatever SDL still has queued is drawn first, so the
  // order stays as asked.
  const SDL_FPoint center{static_cast<float>(pivotX - left), static_cast<float>(pivotY - top)};
  if (target.pixels && std::abs(sx) == 1 && std::abs(sy) == 1 && src.x >= 0 && src.y >= 0 &&
      src.x + src.w <= bitmap.width() && src.y + src.h <= bitmap.height()) {
    SDL_RenderFlush(r);
    const platform::soft::Copy copy{src.x, src.y,  src.w,  src.h,     landing(dst.x),
                                    landing(dst.y), sx < 0, sy < 0, modulation};
    if (turn != 0) {
      if (platform::soft::turn(bitmap.data(), bitmap.width(), copy, turn, center.x, center.y, target)) return;
    } else if (shows == SOLID && plain && modulation == 0xFFFFFFFFu) {
      platform::soft::copy(bitmap.data(), bitmap.width(), copy, target);
      return;
    } else {
      if (!st.runs.built()) {
        // An opaque picture is one run a row; anything else is read.
        if (st.opaque) {
          st.runs.buildOpaque(bitmap.width(), bitmap.height());
        } else {
          st.runs.build(bitmap.data(), bitmap.width(), bitmap.height());
        }
      }
      st.runs.draw(bitmap.data(), copy, target);
      return;
    }
  }
  // SDL's copy. The transformed copy always blends: without blending the software renderer builds
  // and turns a mask to keep the corners out, which costs several times the copy (measured in
  // bench_draw); an opaque picture blends to the same pixels.
  // On an accelerated renderer blending costs little and consecutive copies from one texture are
  // batched, so each bitmap keeps its one texture there: opaque tiles from the twin split the
  // batches and drew a level 10 % slower under Mesa's software GL.
  const bool solid = software(r) ? plain && alphaMod == 255 && shows == SOLID : alphaMod == 255 && st.opaque;
  SDL_Texture* tex = textureFor(r, bitmap, slot);
  if (!tex) return;
  tex = face(r, bitmap, tex, st, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, modulation);
  if (!tex) return;
  if (plain) {
    SDL_RenderCopyF(r, tex, &src, &dst);
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (sy < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(r, tex, &src, &dst, turn, &center, static_cast<SDL_RendererFlip>(flip));
}

// SDL takes the rectangle as floats and the software renderer cuts each edge to a whole pixel
// toward zero.
int landing(double v) { return static_cast<int>(static_cast<float>(v)); }

void clearBeforeFirstDraw(std::uint32_t argb) {
  clearPending = true;
  clearColour = argb;
}

void finishFrame() { clearNow(); }

void setDirectCopies(bool on) { directCopies = on; }

void fillRect(const Rect& rect, Color color) {
  SDL_Renderer* r = platform::sdl::context().renderer;
  if (!r || color.alpha() == 0) return;
  clearNow();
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
