// Jim, the hero: a fighter steered through Controls who climbs, switches bows, dies and wins.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ostrel/Character.h"

namespace flx {
class Timer;
}  // namespace flx

namespace ostrel {

class Drone;
class Follower;

class Player final : public Character {
 public:
  static constexpr double JUMP_VELOCITY = 250;  // px/s upwards
  static constexpr double DEATH_TIMER = 3;      // counted seconds before the state changes
  static constexpr int DRONE_AMMO = 1;          // arrows of the drone's bow per send-out

  // Top-left world position; run while the play state is current. Greets the level with one of
  // four lines (or silence, one time in five).
  Player(double px, double py);

  void update(double elapsed) override;
  void move(double elapsed) override;

  // Puts bows[index] in hand; the bow already held, or an index with no bow, changes nothing.
  void selectBow(int index);
  // The drone while it is out, else nullptr (the play state collides it with the level).
  Drone* getDrone() const { return drone; }
  // Arrows left in the bow in use (the drone's while it is out); 0 when that arm is no bow.
  int getAmmo() const;

  void die();
  void win();
  // Once a frame from the play state: does the body overlap any ladder?
  void onLadder(bool touchingLadder);
  // Overlap callback of the player against the ladders: remembers the ladder's column and the
  // highest top among the ladders touched this frame.
  void ladderPosition(flx::Object& player, flx::Object& ladder);
  void startTimer();
  void incrementTimer(flx::Timer& timer);

  int counter = 0;  // whole seconds since death or victory
  // The drone while it is out; the one drone object, made at the first send-out and reused.
  Drone* drone = nullptr;
  Drone* dronePool = nullptr;
  bool isOnLadder = false;
  double ladderX = 0;
  double ladderTop = std::numeric_limits<double>::infinity();
  // How far a ladder reaches above the floor it leads to (one tile).
  static constexpr double LADDER_TOP_REACH = 16;
  bool dead = false;
  bool hasWon = false;
  // Every entry is a bow; the aiming and firing code treat the held one as a Bow.
  std::vector<Arm*> bows;
  int currentBow = 0;
  // The bird at Jim's side, shown while the drone is home.
  Follower* droneFollower = nullptr;

 private:
  // A ladder reaches one tile above the floor it leads to: the climb ends with the feet on that
  // floor, so Jim stands there rather than hovering a tile higher.
  double ladderStandY() const;
  // On a ladder with down held, or up held below the top: the walk keys do not move him then.
  bool climbing() const;
  // The drone key: collect the drone if Jim touches it, else nothing while it is out; send it
  // out (made the first time, redeployed with one arrow after that) while it is home.
  void toggleDrone();
  void sendDroneOut();
  void collectDrone();

  // A new play state of the same level.
  static void restartLevel();

  flx::Timer* secondsTimer_ = nullptr;
};

}  // namespace ostrel
