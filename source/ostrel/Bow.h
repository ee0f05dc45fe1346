// The ranged arm: the charge that builds while fire is held, the aim, the cues and stars, the stock.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/math/Point.h"
#include "ostrel/Arm.h"
#include "ostrel/Team.h"

namespace flx {
class Emitter;
class Sound;
}  // namespace flx

namespace ostrel {

class Bow : public Arm {
 public:
  // Frames of every bow sheet: the bow points up, drawn further from frame 0 to frame 15.
  static constexpr int FRAME_WIDTH = 47;
  static constexpr int FRAME_HEIGHT = 24;
  static constexpr int DRAWBACK_FRAMES = 16;
  // The pivot's height in the frame: where the hand holds the bow.
  static constexpr double STRING_Y = 15;
  // Where every bow sits against its holder's top-left corner.
  static constexpr double HOLD_OFFSET_X = -10;
  static constexpr double HOLD_OFFSET_Y = -5;

  // maxPower is also the launch speed of a fully drawn arrow (px/s); chargeTime is seconds from
  // rest to full draw; a release shoots only above minPower. Must run while the play state is
  // current: the star emitter joins it here.
  Bow(double maxPower, double chargeTime, double minPower, Team team, int ammo);
  ~Bow() override;

  void kill() override;
  void revive() override;
  void update(double elapsed) override;
  // Turns the bow to its target from where it is now. Run at the end of every update, after
  // everything has moved, so the picture shows it and the next frame's release shoots along it
  // whether or not that update is drawn.
  void aim();
  // The base only resets the bow; the variants shoot first.
  virtual void release();
  // Lets the draw go without a shot: undrawn, cues stopped, no stars.
  void putAway();

  // Every bow sits 10 px left of and 5 px above the holder's corner.
  void setPosition(double px, double py) override;

  // Starts drawing, or clicks when the stock is empty.
  void pullBack();
  void charge(double elapsed);
  void setTarget(double tx, double ty) { target.set(tx, ty); }
  void setAmmo(int n) { ammo = n; }
  int getAmmo() const { return ammo; }
  // The charge as a whole percentage, rounded half up.
  int getPower() const;
  void stopSound();

  double maxPower;
  double chargeTime;
  double minPower;
  bool charging = false;
  double power = 0;
  flx::Point target;
  Team team;
  flx::Sound* bowReleaseSound = nullptr;
  flx::Sound* charge1 = nullptr;
  flx::Sound* charge2 = nullptr;
  flx::Sound* charge3 = nullptr;
  flx::Emitter* trailEmitter = nullptr;
  int ammo;

 protected:
  // The variant's looks: its sheet, the hand-driven "drawback" animation, its drawing scale and
  // name, and the pivot STRING_Y down the frame.
  void dress(std::string_view graphic, double drawScale, const char* displayName);
  // A shot of `count` arrows, the i-th at the bow's angle plus offsetOf(i) degrees, when the
  // charge is above minPower: one release sound and one arrow off the stock, whatever the count.
  // Then the base reset, shot or not.
  void shoot(int count, const std::function<double(int)>& offsetOf);

 private:
  std::size_t aimHandle_ = 0;  // its aim() on the engine's post-update signal
};

}  // namespace ostrel
