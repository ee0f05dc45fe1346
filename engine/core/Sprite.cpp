// Sprites: graphics from the cache, frames of a sheet, the hitbox rules and drawing through the camera.
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Camera.h"

namespace flx {

// Gives an Object a picture and shows it through the main camera. The loading calls end in
// loadBitmap(), which settles the frame size and has setFrames() cut the sheet into a grid. Each
// update moves the object and then advances the animation; draw() packs the current frame and the
// transform into a Quad. The hitbox (width, height) is separate from the frame size, and offset
// links the two.
Sprite::Sprite(double px, double py, std::string_view graphicPath) : Object(px, py) {
  if (!graphicPath.empty()) loadGraphic(graphicPath);
}

// Clamps the frame to the sheet, so there is at least one frame. Partial frames at the edges are
// dropped: a 100-pixel-wide sheet with 32-pixel frames has 3 columns. The hitbox is overwritten,
// so size it after loading.
void Sprite::setFrames(int fw, int fh) {
  const int sheetW = graphic_ ? graphic_->width() : 0;
  const int sheetH = graphic_ ? graphic_->height() : 0;
  frameWidth = std::max(1, std::min(fw, std::max(1, sheetW)));
  frameHeight = std::max(1, std::min(fh, std::max(1, sheetH)));
  framesX_ = std::max(1, sheetW / frameWidth);
  framesY_ = std::max(1, sheetH / frameHeight);
  width = frameWidth;
  height = frameHeight;
  centerOrigin();
  animation.setFrameCount(numFrames());
  animation.frameIndex = std::min(animation.frameIndex, numFrames() - 1);
}

Sprite& Sprite::loadBitmap(BitmapPtr bitmap, bool animated, int fw, int fh) {
  graphic_ = bitmap ? std::move(bitmap) : G::bitmap.add("sprite:placeholder", BitmapCache::placeholder());
  const int sheetW = graphic_->width();
  const int sheetH = graphic_->height();
  if (!animated) {
    fw = sheetW;
    fh = sheetH;
  } else {
    // A missing size means square frames as tall as the sheet (or as wide, for the other axis).
    if (fw <= 0) fw = fh > 0 ? fh : sheetH;
    // With both sizes missing, a 128 x 32 sheet gives four 32 x 32 frames; with only fw = 16 it
    // gives 16 x 16 frames.
    if (fh <= 0) fh = fw > 0 ? std::min(fw, sheetH) : sheetH;
  }
  setFrames(fw, fh);
  return *this;
}

namespace {
// Cuts the cached sheet at `path` to its first MAX_SHEET_FRAMES frames of fw x fh, whole rows
// where a row holds fewer.
void cutSheetToFrames(std::string_view path, int fw, int fh) {
  const BitmapPtr sheet = G::bitmap.load(path);
  if ((sheet->width() < fw || sheet->height() < fh) && !G::bitmap.standsIn(path)) {
    // Told once a run for each sheet, however many sprites are made of it (the set holds file
    // names, so it stays as small as the game's folder).
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(path)).second) {
      log::trace("image: " + std::string(path) + " is " + std::to_string(sheet->width()) + " x " +
                 std::to_string(sheet->height()) + ", smaller than one frame (" + std::to_string(fw) + " x " +
                 std::to_string(fh) + "): its sprites draw what there is");
    }
  }
  const int columns = std::max(1, sheet->width() / fw);
  const int rows = std::max(1, sheet->height() / fh);
  if (static_cast<long long>(columns) * rows <= Sprite::MAX_SHEET_FRAMES) return;
  const int keptColumns = std::min(columns, Sprite::MAX_SHEET_FRAMES);
  const int keptRows = std::max(1, Sprite::MAX_SHEET_FRAMES / keptColumns);
  const int w = std::min(sheet->width(), keptColumns * fw);
  const int h = std::min(sheet->height(), keptRows * fh);
  log::trace("image: " + std::string(path) + " holds " + std::to_string(static_cast<long long>(columns) * rows) +
             " frames of " + std::to_string(fw) + " x " + std::to_string(fh) + "; a sprite draws at most " +
             std::to_string(Sprite::MAX_SHEET_FRAMES) + ", the rest is cut");
  Bitmap cut(w, h);
  cut.copyPixels(*sheet, {0, 0, w, h}, 0, 0);
  // Under the same key: every sprite of that sheet, and every copy made of it, has the cut one.
  G::bitmap.add(path, std::move(cut));
}
}  // namespace

Sprite& Sprite::loadGraphic(std::string_view path, bool animated, int fw, int fh, bool unique,
                            std::string_view key) {
  if (animated && fw > 0 && fh > 0) cutSheetToFrames(path, fw, fh);
  return loadBitmap(G::bitmap.load(path, unique, key), animated, fw, fh);
}

Sprite& Sprite::makeGraphic(int w, int h, Color c, bool unique, std::string_view key) {
  return loadBitmap(G::bitmap.create(std::max(1, w), std::max(1, h), c, unique, key), false, 0, 0);
}

void Sprite::updateHitbox() {
  width = std::abs(scale.x) * frameWidth;
  height = std::abs(scale.y) * frameHeight;
  // draw() subtracts offset and scales about the centre. A 16-pixel frame at scale 2 has width 32
  // and offset -8, so the picture covers x to x + 32, exactly the box.
  offset.set(-0.5 * (width - frameWidth), -0.5 * (height - frameHeight));
  centerOrigin();
}

void Sprite::setGraphicSize(double w, double h) {
  if (w <= 0 && h <= 0) return;
  const double sx = w > 0 ? w / frameWidth : h / frameHeight;
  const double sy = h > 0 ? h / frameHeight : sx;
  scale.set(sx, sy);
}

void Sprite::stamp(const Sprite& other, int px, int py) {
  if (!graphic_ || !other.graphic_) return;
  graphic_->draw(*other.graphic_, other.frameRect(other.animation.frameIndex), px, py);
}

IntRect Sprite::frameRect(int frame) const {
  frame = std::clamp(frame, 0, numFrames() - 1);
  // Frames count along rows: with 4 columns, frame 5 is column 1, row 1.
  return {(frame % framesX_) * frameWidth, (frame / framesX_) * frameHeight, frameWidth,
          frameHeight};
}

void Sprite::update(double elapsed) {
  Object::update(elapsed);
  animation.update(elapsed);
}

void Sprite::draw() {
  if (alpha <= 0) return;
  Quad q;
  if (!graphic_) {
    // Without a graphic the sprite shows a white 16 x 16 box, leaving its own size alone.
    static const IntRect box{0, 0, 16, 16};
    q.source = box;
    q.origin.set(8, 8);
    q.scale = scale;
    q.angle = angle;
    q.alpha = std::min(alpha, 1.0);
    q.color = color;
    G::camera.drawWorld(*G::bitmap.create(16, 16, Color::WHITE), q, x - offset.x, y - offset.y, scrollFactor);
    return;
  }
  q.source = frameRect(animation.frameIndex);
  q.origin = origin;
  q.scale = scale;
  q.angle = angle;
  q.alpha = std::min(alpha, 1.0);
  q.color = color;
  q.flipX = flipX;
  q.flipY = flipY;
  G::camera.drawWorld(*graphic_, q, x - offset.x, y - offset.y, scrollFactor);
}

}  // namespace flx
