// The level's backdrop: sky gradient, tinted strips and the cached tinted copies of the image.
#include "ostrel/Background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/gfx/Gradient.h"
#include "engine/tiles/TileBlock.h"

namespace ostrel {

namespace {
std::uint32_t scaled(std::uint32_t channel, double factor) {
  const double v = std::floor(channel * factor + 0.5);
  return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

Background::Background(const std::string& background, int stripOffset, int baseOffset, const std::string& gradient1,
                       const std::string& gradient2)
    : flx::Sprite(0, 0) {
  // The strips are cut from the cached image, so it must be in the cache first.
  flx::G::bitmap.load(background);
  cutToStrip(background);
  createBackdrop(gradient1, gradient2);
  for (int i = 0; i < STRIP_COUNT; ++i) {
    flx::TileBlock* strip = spawnBackground(i, background, stripOffset, baseOffset);
    strips_[static_cast<std::size_t>(i)] = {strip, strip->y};
    flx::G::state()->add(strip);
  }
}

void Background::holdStripsOnScreen(double zoom) {
  if (zoom <= 0) return;
  for (auto& [strip, top] : strips_) {
    if (strip != nullptr) strip->y = top / zoom;
  }
}

void Background::createBackdrop(const std::string& gradient1, const std::string& gradient2) {
  const auto top = flx::Color::fromString(gradient1);
  const auto bottom = flx::Color::fromString(gradient2);
  if (!top || !bottom) {
    flx::log::trace("Invalid background gradient " + gradient1 + " " + gradient2);
    return;
  }
  const std::string key = "gradient:" + std::to_string(top->argb) + "-" + std::to_string(bottom->argb);
  flx::BitmapPtr sky = flx::G::bitmap.get(key);
  if (!sky) {
    sky = flx::G::bitmap.add(
        key, flx::Gradient::createGradientBitmap(flx::G::width, flx::G::height, {*top, *bottom}, GRADIENT_CHUNK));
  }
  auto* gradient = flx::make<flx::Sprite>(0, 0);
  gradient->loadBitmap(sky);
  gradient->scrollFactor.set(0, 0);
  gradient->moves = false;
  flx::G::state()->add(gradient);
}

flx::TileBlock* Background::spawnBackground(int index, const std::string& path, int stripOffset, int baseOffset) {
  const int stripWidth = flx::G::width * STRIP_SCREENS;
  const int top = flx::G::height - (STRIP_COUNT - 1 - index) * stripOffset - baseOffset;
  auto* strip = flx::make<flx::TileBlock>(0, top, stripWidth, TILE_HEIGHT);
  const double f = shadeFactor(index);
  const flx::Color tint = flx::Color::WHITE.getDarkened(1 - f);
  strip->loadTiles(bakeColors(tint, path), TILE_WIDTH, TILE_HEIGHT, 0);
  strip->scrollFactor.set(f, 0);
  return strip;
}

void Background::cutToStrip(const std::string& path) {
  const flx::BitmapPtr image = flx::G::bitmap.get(path);
  if (!image) return;
  const int w = std::min(image->width(), flx::G::width * STRIP_SCREENS);
  const int h = std::min(image->height(), TILE_HEIGHT);
  if (w == image->width() && h == image->height()) return;
  flx::log::trace("Background " + path + " is " + std::to_string(image->width()) + " x " +
                  std::to_string(image->height()) + ": its strips show " + std::to_string(w) + " x " +
                  std::to_string(h) + " of it, the rest is cut");
  flx::Bitmap cut(w, h);
  cut.copyPixels(*image, {0, 0, w, h}, 0, 0);
  // Under the same key, so the strips and their tinted copies read the cut picture; the whole
  // one goes when the last holder lets it go.
  flx::G::bitmap.add(path, std::move(cut));
}

std::string Background::bakeColors(flx::Color color, const std::string& path, double alpha) {
  const std::string key = path + "_color=" + std::to_string(static_cast<std::int32_t>(color.argb));
  if (flx::G::bitmap.has(key)) return key;
  flx::BitmapPtr source = flx::G::bitmap.get(path);
  if (!source) source = flx::G::bitmap.load(path);
  flx::Bitmap copy(*source);
  // One table per channel: every channel value's product, already in its place in the pixel, so
  // the loop over the picture does no arithmetic (a level load makes six of these copies).
  std::array<std::array<std::uint32_t, 256>, 4> table{};
  const double factors[4] = {color.blue() / 255.0, color.green() / 255.0, color.red() / 255.0, alpha};
  for (std::size_t ch = 0; ch < 4; ++ch) {
    for (std::uint32_t v = 0; v < 256; ++v) table[ch][v] = scaled(v, factors[ch]) << (8 * ch);
  }
  std::uint32_t* px = copy.data();
  const std::size_t count = static_cast<std::size_t>(copy.width()) * static_cast<std::size_t>(copy.height());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t c = px[i];
    px[i] = table[3][c >> 24] | table[2][(c >> 16) & 0xFF] | table[1][(c >> 8) & 0xFF] | table[0][c & 0xFF];
  }
  flx::G::bitmap.add(key, std::move(copy));
  return key;
}

}  // namespace ostrel
