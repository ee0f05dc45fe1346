// A view onto the world: scroll (top-left world point), zoom and the background colour.
#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"
#include "engine/math/Point.h"
#include "engine/math/Rect.h"

namespace flx {

class Camera final {
 public:
  // A camera covering the screen rectangle (x, y, w, h); the main camera covers 800 x 600.
  explicit Camera(int px = 0, int py = 0, int w = 800, int h = 600, double zoomFactor = 1);

  // Step 6 of a frame. Follow, dead zone, lerp and scroll bounds hook in here (updateFollow,
  // then the bounds clamp) when the tilemap work lands; until then the scroll stays where the
  // game puts it.
  void update(double elapsed);

  // The world size that is visible: the screen size divided by the zoom.
  double viewWidth() const { return width / zoom; }
  double viewHeight() const { return height / zoom; }
  // World point -> screen point, for an object with the given scroll factor.
  Point toScreen(double worldX, double worldY, const Point& scrollFactor = {1, 1}) const;
  // Screen point (logical pixels) -> world point.
  Point toWorld(double screenX, double screenY) const;
  // The world rectangle in view (scroll factor 1).
  Rect viewRect() const { return {scroll.x, scroll.y, viewWidth(), viewHeight()}; }

  // Draws a bitmap region whose top-left is at world (worldX, worldY): applies scroll (times
  // scrollFactor) and zoom, then hands the quad to the renderer. `q`'s x and y are ignored.
  void drawWorld(const Bitmap& bitmap, Quad q, double worldX, double worldY,
                 const Point& scrollFactor) const;
  // Clears the camera's screen rectangle to bgColor (step 7).
  void fillBackground() const;

  int x = 0;  // screen rectangle, logical pixels
  int y = 0;
  int width = 800;
  int height = 600;
  Point scroll;
  double zoom = 1;
  Color bgColor = Color::BLACK;
};

}  // namespace flx
