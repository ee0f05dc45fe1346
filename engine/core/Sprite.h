// An object with a picture: a whole image or a sheet of frames, animation, and its transform.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Color.h"

namespace flx {

class Sprite : public Object {
 public:
  // Without a graphic the sprite shows a 16 x 16 white box until one is loaded.
  explicit Sprite(double px = 0, double py = 0, std::string_view graphic = {});

  // The most frames a sheet holds: far above any of the game's (68), and what keeps a sheet a
  // modder made far larger than its frames (all a sprite ever draws) from costing its size.
  static constexpr int MAX_SHEET_FRAMES = 256;

  // `path` is an asset path. Animated: frames of frameWidth x frameHeight cut left to right,
  // top to bottom (a size of 0 means the image height, i.e. square frames); otherwise the whole
  // image is one frame. width/height become the frame size, origin its centre. A sheet of more
  // than MAX_SHEET_FRAMES frames is cut to its first MAX_SHEET_FRAMES in the cache, with one
  // line naming it.
  Sprite& loadGraphic(std::string_view path, bool animated = false, int frameWidth = 0,
                      int frameHeight = 0, bool unique = false, std::string_view key = {});
  // The same from a bitmap already in hand (shared, not copied).
  Sprite& loadBitmap(BitmapPtr bitmap, bool animated = false, int frameWidth = 0,
                     int frameHeight = 0);
  // A one-colour w x h graphic (shared with other sprites of that size and colour unless unique).
  Sprite& makeGraphic(int w, int h, Color c = Color::WHITE, bool unique = false,
                      std::string_view key = {});

  // width/height = |scale| x frame size, offset so the box stays centred, origin re-centred.
  void updateHitbox();
  void centerOrigin() { origin.set(frameWidth * 0.5, frameHeight * 0.5); }
  // Scales the frame to w x h pixels (0 keeps the aspect ratio from the other side); call
  // updateHitbox() after it to size the box too.
  void setGraphicSize(double w, double h = 0);
  // Draws another sprite's current frame into this sprite's own pixels at (px, py), blending by
  // alpha. Use a unique graphic, or every sprite sharing the bitmap changes too.
  void stamp(const Sprite& other, int px = 0, int py = 0);

  // Motion (Object) then animation.
  void update(double elapsed) override;
  // Through the main camera: the frame at (x - offset.x, y - offset.y) minus scroll x scrollFactor,
  // scaled and rotated about origin.
  void draw() override;

  // The picture shown (the whole sheet); nullptr before any graphic.
  const BitmapPtr& graphic() const { return graphic_; }
  // The bitmap for pixel work on this sprite's own copy (makeGraphic with unique = true).
  Bitmap* pixels() { return graphic_.get(); }
  int numFrames() const { return framesX_ * framesY_; }
  // The sheet rectangle of a frame (clamped to the sheet).
  IntRect frameRect(int frame) const;

  int frameWidth = 0;
  int frameHeight = 0;
  Point scale{1, 1};
  Point origin;
  Point offset;
  double alpha = 1;  // 0..1
  Color color = Color::WHITE;  // tint
  bool flipX = false;
  bool flipY = false;
  bool antialiasing = false;  // the renderer is nearest-neighbour only; kept for the game's calls
  AnimationController animation;

 private:
  void setFrames(int fw, int fh);
  BitmapPtr graphic_;
  int framesX_ = 1;
  int framesY_ = 1;
};

}  // namespace flx
