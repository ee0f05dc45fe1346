// The one drawing call every engine module uses: a bitmap region as a transformed quad.
#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"
#include "engine/math/Point.h"
#include "engine/math/Rect.h"

namespace flx {

// A region of a bitmap placed on the screen. Scaling and rotation are about `origin`, a point of
// the region; the region's top-left would land at (x, y) without them.
struct Quad {
  IntRect source;            // region of the bitmap
  double x = 0;              // screen position of the region's top-left, in logical pixels
  double y = 0;
  Point origin;              // pivot in region pixels
  Point scale{1, 1};         // a negative scale mirrors about the origin
  double angle = 0;          // degrees, clockwise
  double alpha = 1;          // 0..1
  Color color = Color::WHITE;  // multiplied with the pixels (white leaves them)
  bool flipX = false;        // mirrored on top of the scale's sign
  bool flipY = false;
};

namespace render {

// Draws into the logical 800 x 600 picture. Plain quads take the cheap copy; rotated or
// mirrored ones the transformed copy. A bitmap whose dirty flag is set is re-uploaded first.
void quad(const Bitmap& bitmap, const Quad& q);
// The whole pixel column (or row) an unscaled quad's left (or top) edge at screen position `v`
// lands on. Pieces of one picture drawn at landing(v) + offset meet exactly as the whole would.
int landing(double v);
// A solid rectangle in screen pixels (alpha-blended).
void fillRect(const Rect& r, Color color);
// Uploads (or re-uploads) the texture now; loading calls it so drawing never has to.
void upload(const Bitmap& bitmap);
// Frees the texture of a bitmap that is going away.
void release(const Bitmap& bitmap);
// Clears the picture to `argb` (opaque) before the frame's first drawing, unless that drawing is
// an opaque picture covering the whole picture, which makes the clear needless.
void clearBeforeFirstDraw(std::uint32_t argb);
// Carries out a clear still waiting (a frame that drew nothing); the frame calls it before presenting.
void finishFrame();
// On the software renderer, plain untinted copies at full alpha are made by the engine straight
// into the picture, to the same pixels SDL's copy gives; off, SDL makes every copy (for comparing).
void setDirectCopies(bool on);
// Whether a renderer is running (false in tests that never start a game).
bool ready();
// Quads drawn since the frame began, and how many of them were mirrored or turned.
struct Counters {
  unsigned quads = 0;
  unsigned transformed = 0;
  unsigned uploads = 0;
};
Counters counters();
void resetCounters();

}  // namespace render
}  // namespace flx
