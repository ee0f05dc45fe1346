// The camera's following of a target (dead zones, lerp) and its scroll bounds.
#include <algorithm>

#include "engine/core/Globals.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"

namespace flx {

void Camera::follow(Object* followTarget, FollowStyle followStyle, double lerp) {
  target = followTarget;
  style = followStyle;
  // At 60 updates a second a step past the target would overshoot and oscillate.
  followLerp = std::clamp(lerp, 0.0, 1.0);
}

Rect Camera::deadzone() const {
  const double w = viewWidth();
  const double h = viewHeight();
  if (style == FollowStyle::PLATFORMER) {
    const double dw = w / 8;
    const double dh = h / 3;
    // Lifted by a quarter of its height: more of the world below the feet stays in view.
    return {(w - dw) / 2, (h - dh) / 2 - dh / 4, dw, dh};
  }
  const double tw = target ? target->width : 0;
  const double th = target ? target->height : 0;
  return {(w - tw) / 2, (h - th) / 2, tw, th};
}

void Camera::updateFollow() {
  if (target == nullptr) return;
  const Rect dz = deadzone();
  // The scroll that brings the target's box back inside the dead zone with the least movement.
  Point goal = scroll;
  if (target->x < goal.x + dz.x) goal.x = target->x - dz.x;
  if (target->x + target->width > goal.x + dz.right()) goal.x = target->x + target->width - dz.right();
  if (target->y < goal.y + dz.y) goal.y = target->y - dz.y;
  if (target->y + target->height > goal.y + dz.bottom()) goal.y = target->y + target->height - dz.bottom();
  scroll.x += (goal.x - scroll.x) * followLerp;
  scroll.y += (goal.y - scroll.y) * followLerp;
}

void Camera::setScrollBoundsRect(double bx, double by, double bw, double bh, bool updateWorld) {
  scrollBounds = Rect(bx, by, bw, bh);
  if (updateWorld) G::worldBounds = Rect(bx, by, bw, bh);
}

void Camera::keepInBounds() {
  if (!scrollBounds) return;
  const Rect& b = *scrollBounds;
  // Right/bottom first, then left/top: a world smaller than the view sits at the top-left.
  scroll.x = std::max(b.x, std::min(scroll.x, b.right() - viewWidth()));
  scroll.y = std::max(b.y, std::min(scroll.y, b.bottom() - viewHeight()));
}

}  // namespace flx
