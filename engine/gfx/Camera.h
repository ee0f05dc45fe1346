// A view onto the world: scroll (top-left world point), zoom and the background colour.
#pragma once

#include <optional>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"
#include "engine/math/Point.h"
#include "engine/math/Rect.h"

namespace flx {

class Object;

// How the camera keeps its target in view (see follow()).
enum class FollowStyle {
  LOCKON,      // the target stays centred
  PLATFORMER,  // the target roams a box a little above the centre before the view scrolls
};

class Camera final {
 public:
  // A camera covering the screen rectangle (x, y, w, h); the main camera covers 800 x 600.
  explicit Camera(int px = 0, int py = 0, int w = 800, int h = 600, double zoomFactor = 1);

  // Step 6 of a frame: follow the target (dead zone, lerp), then keep the view in the bounds.
  void update(double elapsed);

  // Keeps `target` in view from the next update on; nullptr stops following. `lerp` is the part
  // of the way the scroll moves each update, bounded to [0, 1] (1 snaps at once).
  void follow(Object* followTarget, FollowStyle followStyle = FollowStyle::LOCKON, double lerp = 1);
  // The box (in view pixels, relative to the view's top-left) the target may roam without the
  // view scrolling. Recomputed from the current view size, so a later zoom keeps it in proportion.
  Rect deadzone() const;
  // The view never shows what lies outside this world rectangle; a world smaller than the view
  // is shown from its top-left corner. `updateWorld` also makes it G::worldBounds.
  void setScrollBoundsRect(double bx, double by, double bw, double bh, bool updateWorld = false);
  // Clamps scroll into the bounds now (update() does it every frame).
  void keepInBounds();

  // The world size that is visible: the screen size divided by the zoom.
  double viewWidth() const { return width / zoom; }
  double viewHeight() const { return height / zoom; }
  // World point -> screen point, for an object with the given scroll factor.
  Point toScreen(double worldX, double worldY, const Point& scrollFactor = {1, 1}) const;
  // Screen point (logical pixels) -> world point.
  Point toWorld(double screenX, double screenY) const;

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

  Object* target = nullptr;
  FollowStyle style = FollowStyle::LOCKON;
  double followLerp = 1;
  std::optional<Rect> scrollBounds;

 private:
  void updateFollow();
};

}  // namespace flx

namespace flx::G {
// The camera every world object is drawn through.
inline Camera camera;
}  // namespace flx::G
