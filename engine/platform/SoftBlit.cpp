// Runs of showing pixels, and the copy that follows them.
#include "engine/platform/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace flx::platform::soft {
namespace {
// An opaque stretch shorter than this, or a clear gap shorter than this inside a run, is not
// worth a run of its own: the pixel-by-pixel copy goes through it.
constexpr int MIN_OPAQUE = 8;
constexpr int MIN_GAP = 8;
// An opaque run this long or longer all of one colour is filled rather than copied (a sky
// gradient's rows): the fill only writes.
constexpr int MIN_FILL = 16;
// The width of a tile: its rows are the most common copy of all.
constexpr std::size_t TILE_ROW = 16;

enum RunKind : std::uint8_t { LOOKED_AT, OPAQUE, FILLED };

// Where a copy lands: source column x on target column xBase + xStep * x, source row y on row
// yBase + yStep * y; and the source columns [x0, x1) and rows [y0, y1) that land inside the
// target, cut to the region and to a picture `width` x `height`.
struct Placement {
  int xStep, yStep, xBase, yBase;
  int x0, x1, y0, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Placement place(const Copy& copy, int width, int height, const Target& target) {
  Placement p{};
  p.xStep = copy.flipX ? -1 : 1;
  p.yStep = copy.flipY ? -1 : 1;
  p.xBase = copy.flipX ? copy.dx + copy.sx + copy.w - 1 : copy.dx - copy.sx;
  p.yBase = copy.flipY ? copy.dy + copy.sy + copy.h - 1 : copy.dy - copy.sy;
  const auto inside = [](int base, int step, int size) {
    return step > 0 ? std::pair{-base, size - base} : std::pair{base - size + 1, base + 1};
  };
  const auto [cx0, cx1] = inside(p.xBase, p.xStep, target.width);
  const auto [cy0, cy1] = inside(p.yBase, p.yStep, target.height);
  p.x0 = std::max({copy.sx, 0, cx0});
  p.x1 = std::min({copy.sx + copy.w, width, cx1});
  p.y0 = std::max({copy.sy, 0, cy0});
  p.y1 = std::min({copy.sy + copy.h, height, cy1});
  return p;
}

std::uint32_t* targetRow(const Target& target, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

std::uint32_t alphaOf(std::uint32_t p) { return p >> 24; }

// Asks for the cache line holding `p` ahead of its use.
void prefetch(const std::uint32_t* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// A pixel opaque after its modulation: the tinted source colour alone.
std::uint32_t tinted(std::uint32_t src, std::uint32_t modulation) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= (((src >> shift) & 0xFFu) * ((modulation >> shift) & 0xFFu) / 255) << shift;
  }
  return out;
}
}  // namespace

std::uint32_t blend(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return dst;
  if (a == 255) return src;
  // Each channel is (src * a >> 8) + (dst * (255 - a) >> 8); the alpha channel takes the
  // source's alpha at full weight.
  const std::uint32_t rest = 255 - a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t weight = shift == 24 ? 255 : a;
    const std::uint32_t s = (src >> shift) & 0xFFu;
    const std::uint32_t d = (dst >> shift) & 0xFFu;
    out |= (((s * weight) >> 8) + ((d * rest) >> 8)) << shift;
  }
  return out;
}

std::uint32_t blendModulated(std::uint32_t src, std::uint32_t dst, std::uint32_t modulation) {
  // Colour and alpha multiplied by the modulation, then the colour by the alpha unless opaque,
  // then each channel is src + (255 - alpha) * dst / 255, the alpha channel too.
  const std::uint32_t alpha = (src >> 24) * (modulation >> 24) / 255;
  if (alpha == 0) return dst;
  if (alpha == 255) return tinted(src, modulation);
  const std::uint32_t rest = 255 - alpha;
  std::uint32_t out = (alpha + rest * (dst >> 24) / 255) << 24;
  // Untinted (only faded), each colour times 255 / 255 is itself: the multiplication is left out.
  const bool untinted = (modulation & 0xFFFFFFu) == 0xFFFFFFu;
  for (int shift = 0; shift < 24; shift += 8) {
    std::uint32_t s = (src >> shift) & 0xFFu;
    if (!untinted) s = s * ((modulation >> shift) & 0xFFu) / 255;
    s = s * alpha / 255;
    out |= (s + rest * ((dst >> shift) & 0xFFu) / 255) << shift;
  }
  return out;
}

namespace {
// The pixel laid over the target's, which is read only where the two mix: a clear or opaque
// pixel leaves the target unread, so its row streams like a copy.
void over(std::uint32_t& to, std::uint32_t from) {
  const std::uint32_t a = from >> 24;
  if (a == 0xFFu) {
    to = from;
  } else if (a != 0) {
    to = blend(from, to);
  }
}
void overModulated(std::uint32_t& to, std::uint32_t from, std::uint32_t modulation) {
  const std::uint32_t alpha = (from >> 24) * (modulation >> 24) / 255;
  if (alpha == 0xFFu) {
    to = tinted(from, modulation);
  } else if (alpha != 0) {
    to = blendModulated(from, to, modulation);
  }
}
}  // namespace

void Runs::clear() {
  width_ = 0;
  columns_ = 0;
  rowStart_.clear();
  cellFirst_.clear();
  runs_.clear();
}

void Runs::build(const std::uint32_t* pixels, int width, int height) {
  clear();
  width_ = width;
  columns_ = (width + CELL - 1) / CELL;
  rowStart_.reserve(static_cast<std::size_t>(height) + 1);
  cellFirst_.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(columns_));
  for (int y = 0; y < height; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int x = 0;
    while (x < width) {
      while (x < width && alphaOf(row[x]) == 0) ++x;
      if (x >= width) break;
      int end = x;
      while (end < width && alphaOf(row[end]) == 0xFFu) ++end;
      if (end - x >= MIN_OPAQUE) {
        const bool oneColour = end - x >= MIN_FILL && std::all_of(row + x, row + end, [&](std::uint32_t p) { return p == row[x]; });
        runs_.push_back({x, end - x, oneColour ? FILLED : OPAQUE});
        x = end;
        continue;
      }
      // A looked-at run: up to a long opaque stretch or a long gap, ending on a showing pixel.
      int last = x;
      int i = x;
      while (i < width) {
        const std::uint32_t a = alphaOf(row[i]);
        int next = i + 1;
        while (next < width && alphaOf(row[next]) == a && (a == 0 || a == 0xFFu)) ++next;
        if (a == 0 && (next - i >= MIN_GAP || next == width)) break;
        if (a == 0xFFu && next - i >= MIN_OPAQUE) break;
        if (a != 0) last = next;
        i = next;
      }
      runs_.push_back({x, last - x, LOOKED_AT});
      x = last;
    }
    std::size_t first = rowStart_.back();
    for (int c = 0; c < columns_; ++c) {
      while (first < runs_.size() && runs_[first].x + runs_[first].length <= c * CELL) ++first;
      cellFirst_.push_back(static_cast<std::uint32_t>(first));
    }
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

void Runs::buildOpaque(int width, int height) {
  clear();
  width_ = width;
  columns_ = (width + CELL - 1) / CELL;
  rowStart_.resize(static_cast<std::size_t>(height) + 1);
  runs_.assign(static_cast<std::size_t>(height), Run{0, width, OPAQUE});
  cellFirst_.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(columns_));
  for (std::size_t y = 0; y <= static_cast<std::size_t>(height); ++y) rowStart_[y] = static_cast<std::uint32_t>(y);
  for (std::size_t i = 0; i < cellFirst_.size(); ++i) {
    cellFirst_[i] = static_cast<std::uint32_t>(i / static_cast<std::size_t>(columns_));
  }
}

void Runs::draw(const std::uint32_t* pixels, const Copy& copy, const Target& target) const {
  const Placement p = place(copy, width_, height(), target);
  if (p.empty()) return;
  const auto [xStep, yStep, xBase, yBase, x0, x1, y0, y1] = p;
  const bool modulated = copy.modulation != 0xFFFFFFFFu;
  for (int y = y0; y < y1; ++y) {
    const Run* last = runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1];
    const Run* run = runs_.data() + cellFirst_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                                               static_cast<std::size_t>(x0 / CELL)];
    while (run != last && run->x + run->length <= x0) ++run;
    const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::uint32_t* row = targetRow(target, yBase + yStep * y);
    if (modulated && y + 1 < y1) {
      // Mixing reads the target: ask for the next row's pixels while this row is worked on.
      const std::uint32_t* next = targetRow(target, yBase + yStep * (y + 1));
      for (int x = x0; x < x1; x += 16) prefetch(next + (xBase + xStep * x));
    }
    for (; run != last && run->x < x1; ++run) {
      const int a = std::max(run->x, x0);
      const int b = std::min(run->x + run->length, x1);
      if (modulated) {
        for (int x = a; x < b; ++x) overModulated(row[xBase + xStep * x], from[x], copy.modulation);
      } else if (run->kind == LOOKED_AT) {
        for (int x = a; x < b; ++x) over(row[xBase + xStep * x], from[x]);
      } else if (xStep < 0) {
        std::reverse_copy(from + a, from + b, row + (xBase - (b - 1)));
      } else if (run->kind == FILLED) {
        std::fill(row + (xBase + a), row + (xBase + b), from[run->x]);
      } else {
        std::memcpy(row + (xBase + a), from + a, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
      }
    }
  }
}

void copy(const std::uint32_t* pixels, int width, const Copy& copy, const Target& target) {
  const Placement p = place(copy, width, copy.sy + copy.h, target);
  if (p.empty()) return;
  const auto bytes = static_cast<std::size_t>(p.x1 - p.x0) * sizeof(std::uint32_t);
  for (int y = p.y0; y < p.y1; ++y) {
    const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + p.x0;
    std::uint32_t* to = targetRow(target, p.yBase + y) + (p.xBase + p.x0);
    if (bytes == TILE_ROW * sizeof(std::uint32_t)) {
      std::memcpy(to, from, TILE_ROW * sizeof(std::uint32_t));  // copied inline
    } else {
      std::memcpy(to, from, bytes);
    }
  }
}

bool turn(const std::uint32_t* pixels, int width, const Copy& copy, double angle, float centerX, float centerY,
          const Target& target) {
  if (static_cast<int>(angle / 90) == angle / 90) return false;
  // The C library's sine and cosine, as SDL uses them: the same turn must pick the same pixels.
  const double radians = angle * (std::numbers::pi / 180.0);
  const double sine = std::sin(radians);
  const double cosine = std::cos(radians);
  const double cx = centerX;
  const double cy = centerY;
  // The turned picture's bounds: the region's corner pixel centres turned about the centre.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const auto& [px, py] : {std::pair{0.5, 0.5}, {copy.w - 0.5, 0.5}, {0.5, copy.h - 0.5}, {copy.w - 0.5, copy.h - 0.5}}) {
    const double x = cosine * (px - cx) - sine * (py - cy) + cx;
    const double y = sine * (px - cx) + cosine * (py - cy) + cy;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const int left = static_cast<int>(std::floor(minX));
  const int top = static_cast<int>(std::floor(minY));
  const int across = static_cast<int>(std::ceil(maxX)) - left;
  const int down = static_cast<int>(std::ceil(maxY)) - top;
  // Steps through the source in 16.16 fixed point, turning the other way.
  const int stepX = static_cast<int>(cosine * 65536.0);
  const int stepY = static_cast<int>(-sine * 65536.0);
  const int centreX = static_cast<int>(cx * 65536.0);
  const int centreY = static_cast<int>(cy * 65536.0);
  constexpr int HALF = 1 << 15;
  const int originX = copy.dx + left;
  const int originY = copy.dy + top;
  const int x0 = std::max(0, -originX);
  const int x1 = std::min(across, target.width - originX);
  const int y0 = std::max(0, -originY);
  const int y1 = std::min(down, target.height - originY);
  const bool modulated = copy.modulation != 0xFFFFFFFFu;
  for (int y = y0; y < y1; ++y) {
    const double fromX = left + 0.5 - cx;
    const double fromY = top + y + 0.5 - cy;
    int sx = static_cast<int>((stepX * fromX - stepY * fromY) + centreX - HALF) + x0 * stepX;
    int sy = static_cast<int>((stepY * fromX + stepX * fromY) + centreY - HALF) + x0 * stepY;
    std::uint32_t* row = targetRow(target, originY + y);
    for (int x = x0; x < x1; ++x, sx += stepX, sy += stepY) {
      int u = sx >> 16;
      int v = sy >> 16;
      if (static_cast<unsigned>(u) >= static_cast<unsigned>(copy.w) || static_cast<unsigned>(v) >= static_cast<unsigned>(copy.h)) {
        continue;
      }
      if (copy.flipX) u = copy.w - 1 - u;
      if (copy.flipY) v = copy.h - 1 - v;
      const std::uint32_t from =
          pixels[static_cast<std::size_t>(copy.sy + v) * static_cast<std::size_t>(width) + static_cast<std::size_t>(copy.sx + u)];
      if (modulated) {
        overModulated(row[originX + x], from, copy.modulation);
      } else {
        over(row[originX + x], from);
      }
    }
  }
  return true;
}

}  // namespace flx::platform::soft
