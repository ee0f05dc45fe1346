// An object with a box in the world: position, size, motion and collision flags.
#pragma once

#include "engine/core/Basic.h"
#include "engine/math/Point.h"
#include "engine/math/Rect.h"

namespace flx {

// Side flags for touching, wasTouching and allowCollisions.
using Sides = unsigned;

class Object : public Basic {
 public:
  static constexpr Sides NONE = 0;
  static constexpr Sides LEFT = 0x0001;
  static constexpr Sides RIGHT = 0x0010;
  static constexpr Sides UP = 0x0100;
  static constexpr Sides DOWN = 0x1000;
  static constexpr Sides CEILING = UP;
  static constexpr Sides FLOOR = DOWN;
  static constexpr Sides WALL = LEFT | RIGHT;
  static constexpr Sides ANY = LEFT | RIGHT | UP | DOWN;

  explicit Object(double px = 0, double py = 0, double w = 0, double h = 0);

  // Remembers `last`, integrates motion (when `moves`), then ages the touching flags.
  void update(double elapsed) override;

  // Revives, moves to (x, y), clears velocity and touching.
  virtual void reset(double px, double py);
  void setPosition(double px, double py) {
    x = px;
    y = py;
  }
  void setSize(double w, double h) {
    width = w;
    height = h;
  }
  Point getMidpoint() const { return {x + width * 0.5, y + height * 0.5}; }
  Point getPosition() const { return {x, y}; }
  Rect getHitbox() const { return {x, y, width, height}; }
  // The box of this object overlaps the other's (touching edges do not count).
  bool overlaps(const Object& other) const { return getHitbox().overlaps(other.getHitbox()); }
  bool overlapsPoint(const Point& p) const { return getHitbox().contains(p.x, p.y); }
  bool isTouching(Sides sides) const { return (touching & sides) != NONE; }
  void hurt(double damage);

  // The motion step, applied once per update (exact for constant acceleration).
  void updateMotion(double elapsed);
  // One axis of it: the new velocity after `dt` with acceleration, drag and a speed limit.
  static double computeVelocity(double velocity, double accel, double drag, double max, double dt);

  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  Point last;  // position at the start of this update (collision sweeps from here)

  Point velocity;
  Point acceleration;
  Point drag;
  Point maxVelocity{10000, 10000};
  double angle = 0;  // degrees, clockwise on screen
  double angularVelocity = 0;
  double angularAcceleration = 0;
  double angularDrag = 0;
  double maxAngular = 10000;

  bool moves = true;
  bool immovable = false;
  bool solid = true;           // false: never separated by collide
  Sides allowCollisions = ANY;  // the sides that collide
  Sides touching = NONE;        // set by collide this frame
  Sides wasTouching = NONE;     // touching of the previous frame
  double elasticity = 0;
  double mass = 1;
  double health = 1;

  Point scrollFactor{1, 1};  // 0 = fixed on screen, 1 = moves with the world
};

}  // namespace flx
