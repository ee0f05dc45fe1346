// The main camera's transform from world to screen, and its background.
#include "engine/gfx/Camera.h"

namespace flx {

Camera::Camera(int px, int py, int w, int h, double zoomFactor)
    : x(px), y(py), width(w), height(h), zoom(zoomFactor) {}

void Camera::update(double) {
  updateFollow();
  keepInBounds();
}

Point Camera::toScreen(double worldX, double worldY, const Point& scrollFactor) const {
  return {x + (worldX - scroll.x * scrollFactor.x) * zoom,
          y + (worldY - scroll.y * scrollFactor.y) * zoom};
}

Point Camera::toWorld(double screenX, double screenY) const {
  return {scroll.x + (screenX - x) / zoom, scroll.y + (screenY - y) / zoom};
}

void Camera::drawWorld(const Bitmap& bitmap, Quad q, double worldX, double worldY,
                       const Point& scrollFactor) const {
  // Zoom scales about the region's own top-left on screen, so the pivot stays the same frame
  // point: the origin is a region point and is scaled with it.
  const Point s = toScreen(worldX, worldY, scrollFactor);
  q.x = s.x;
  q.y = s.y;
  if (zoom != 1) {
    q.scale.x *= zoom;
    q.scale.y *= zoom;
    // The transform is about the origin: put the unscaled origin where the zoomed one lands.
    q.x += q.origin.x * (zoom - 1);
    q.y += q.origin.y * (zoom - 1);
  }
  render::quad(bitmap, q);
}

void Camera::fillBackground() const {
  render::fillRect({double(x), double(y), double(width), double(height)}, bgColor);
}

}  // namespace flx
