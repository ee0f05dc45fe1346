// Jim: steering from the controls, ladders, bow choice, death, victory and the report entry.
#include "ostrel/Player.h"

#include <algorithm>
#include <string>

#include "AssetPaths.h"
#include "InitState.h"
#include "PlayState.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Timer.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Key.h"
#include "engine/tiles/Collision.h"
#include "ostrel/Arm.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Bow.h"
#include "ostrel/BowAutomatic.h"
#include "ostrel/BowBasic.h"
#include "ostrel/BowShotgun.h"
#include "ostrel/BowTriple.h"
#include "ostrel/Controls.h"
#include "ostrel/Drone.h"
#include "ostrel/Follower.h"
#include "ostrel/Tools.h"

namespace ostrel {

using flx::Key;

namespace {

void stopMusic() {
  if (flx::G::sound.music != nullptr) flx::G::sound.music->stop();
}

void switchToTitle() { flx::G::switchState(InitState::firstState()); }

// The level's bows, in the order the number keys pick them.
std::vector<Arm*> makeBows() {
  return {
      flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 1000),
      flx::make<BowTriple>(600, 5, 100, Team::PLAYER, 20),
      flx::make<BowAutomatic>(400, 0.2, 100, Team::PLAYER, 50),
      flx::make<BowShotgun>(400, 9, 20, Team::PLAYER, 10),
  };
}

// The bow that aims and fires: the drone's while it is out, else the one in hand.
Bow* bowInUse(const Player& p) {
  if (const Drone* d = p.getDrone()) return d->getBow();
  return dynamic_cast<Bow*>(p.getArm());
}

// While the drone is out the view closes in on it, so the small bird and its surroundings read.
constexpr double DRONE_ZOOM = 1.8;
// Above 1 the follow snaps (the engine bounds the lerp), as it does for Jim.
constexpr double DRONE_FOLLOW_LERP = 1.3;

}  // namespace

Player::Player(double px, double py) : Character(px, py) {
  movementSpeedMax = 200;
  droneFollower = flx::make<Follower>(px, py, this);
  if (flx::State* s = flx::G::state()) {
    // The bird perches just where the health bar hangs; drawn under it, the bar stays readable.
    const auto& m = s->members();
    const auto bar = std::find(m.begin(), m.end(), healthBar);
    s->insert(static_cast<std::size_t>(bar - m.begin()), droneFollower);
  }

  health = 10000;
  healthBar->setRange(0, 10000);

  loadGraphic(AssetPaths::player__png, true, 23, 30);
  animation.add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 20, true);
  animation.add("idle", {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, 5,
                true);
  animation.add("climb", {64, 65, 66, 67}, 5, true);
  std::vector<int> dieFrames;
  for (int f = 32; f <= 62; ++f) dieFrames.push_back(f);
  animation.add("die", dieFrames, 15, false);
  animation.play("idle");

  // The box is narrower than the frame: the image hangs 3 px left and 4 px right of it.
  width = 16;
  offset.set(3, 0);

  static constexpr std::string_view GREETINGS[] = {
      AssetPaths::jim_saying1__mp3, AssetPaths::jim_saying2__mp3, AssetPaths::jim_saying3__mp3,
      AssetPaths::jim_saying4__mp3};
  const int line = Tools::myRandom(0, 4);  // 0: Jim says nothing this time
  if (line >= 1) flx::G::sound.play(GREETINGS[line - 1]);

  bows = makeBows();
  if (!bows.empty()) pickupArm(bows[0]);
}

void Player::move(double elapsed) {
  ignoreGravity = isOnLadder;

  const int n = static_cast<int>(bows.size());
  if (flx::G::keys.justPressed(Key::ONE)) {
    selectBow(0);
  } else if (flx::G::keys.justPressed(Key::TWO)) {
    selectBow(1);
  } else if (flx::G::keys.justPressed(Key::THREE)) {
    selectBow(2);
  } else if (flx::G::keys.justPressed(Key::FOUR)) {
    selectBow(3);
  } else if (n > 0 && Controls::nextBow()) {
    selectBow((currentBow + 1) % n);
  } else if (n > 0 && Controls::previousBow()) {
    selectBow((currentBow + n - 1) % n);
  }

  const bool right = Controls::right(Key::D);
  const bool left = Controls::left(Key::A);
  // Both held: left runs last, so its push and facing win.
  if (right) moveRight();
  if (left) moveLeft();

  if (isOnLadder) {
    // One pixel a frame, whatever the frame time. Within the last tile below the top a walk key
    // climbs on too, so Jim can step off to either side instead of pushing against the floor edge;
    // but not while S is held: walking onto the hole with S down (or a stick pushed a little
    // sideways) must take him down, not hold him jittering at the top.
    const double standY = ladderStandY();
    const bool nearTop = y > standY && y - standY < LADDER_TOP_REACH;
    const bool downHeld = Controls::down(Key::S);
    if (Controls::up(Key::W) || ((left || right) && nearTop && !downHeld)) {
      animation.play("climb");
      if (y > standY) y = std::max(standY, y - 1);
    } else if (downHeld) {
      animation.play("climb");
      y += 1;
    }
    // While climbing Jim keeps to the ladder's column: a held walk key would push him into the
    // edge of the hole he climbs through. At the top it takes him off.
    if (climbing()) {
      velocity.x = 0;
      acceleration.x = 0;
    }
  }
  // The next frame's overlap gathers the tops of the ladders touched afresh.
  ladderTop = std::numeric_limits<double>::infinity();

  if (Controls::jump()) jump(JUMP_VELOCITY);

  if (!left && !right) {
    const double vx = velocity.x;
    const double k = movementSpeedChange;
    const double d = MOVEMENT_SPEED_DECELERATION_CHANGE;
    const char* anim = "walk";
    if (vx > -5 && vx < 5) {
      acceleration.x = 0;
      velocity.x = 0;
      anim = "idle";
    } else if (vx > 0) {
      acceleration.x = -k * d * (vx + movementSpeedMax);
    } else {
      acceleration.x = k * d * (movementSpeedMax - vx);
    }
    animation.play(isOnLadder ? "climb" : anim);
  }

  Character::move(elapsed);
}

void Player::update(double elapsed) {
  Character::update(elapsed);
  droneFollower->setVisible(drone == nullptr);

  if (Controls::suicide()) health = 0;

  if (!dead) {
    if (Controls::toggleDrone()) toggleDrone();
    move(elapsed);
    if (Bow* bow = bowInUse(*this)) {
      const flx::Point& aim =
          Controls::updateAim(bow->x + bow->width / 2, bow->y + bow->height / 2);
      bow->setTarget(aim.x, aim.y);
      // Both edges in one frame are a press and then a release (a quick tap), unless the button
      // is still down: then it was let go and pulled again.
      const bool pulled = Controls::fireJustPressed();
      const bool letGo = Controls::fireJustReleased();
      if (pulled && letGo && Controls::firePressed()) {
        bow->release();
        bow->pullBack();
      } else {
        if (pulled) bow->pullBack();
        if (letGo) bow->release();
      }
    }
    if (health <= 0) die();
  }

  // Victory first: it zeroes the counter, so a player who won and then died still goes to the
  // title rather than restarting.
  if (hasWon && counter >= DEATH_TIMER) {
    stopMusic();
    counter = 0;
    switchToTitle();
  }
  if (dead && counter >= DEATH_TIMER) {
    stopMusic();
    restartLevel();
  }
}

void Player::selectBow(int index) {
  if (index < 0 || index >= static_cast<int>(bows.size())) return;
  if (bows[static_cast<std::size_t>(index)] == arm) return;
  currentBow = index;
  pickupArm(bows[static_cast<std::size_t>(index)]);
  ArrowUi::setBow(currentBow);
}

void Player::toggleDrone() {
  if (drone == nullptr) {
    sendDroneOut();
    return;
  }
  // Only a touch collects it: the bird must be flown back to Jim.
  flx::G::overlap(this, drone, [this](flx::Object*, flx::Object*) { collectDrone(); });
}

void Player::sendDroneOut() {
  // Aim and fire go to the bird's bow from now on, so the one in hand would never see its
  // release: a draw in progress is let go without a shot (an automatic bow would fire on alone).
  if (auto* held = dynamic_cast<Bow*>(arm)) held->putAway();
  if (dronePool != nullptr) {
    dronePool->deploy(x, y);
    // Each send-out carries exactly one arrow, whatever was left from the last.
    if (Bow* bow = dronePool->getBow()) bow->setAmmo(DRONE_AMMO);
  } else {
    dronePool = flx::make<Drone>(x, y, this);
    dronePool->pickupArm(flx::make<BowBasic>(1000, 2.5, 100, Team::PLAYER, DRONE_AMMO));
    if (flx::State* s = flx::G::state()) s->add(dronePool);
  }
  drone = dronePool;
  flx::G::camera.follow(drone, flx::FollowStyle::LOCKON, DRONE_FOLLOW_LERP);
  flx::G::camera.zoom = DRONE_ZOOM;
}

void Player::collectDrone() {
  drone->kill();
  drone = nullptr;
  flx::G::camera.follow(this, flx::FollowStyle::PLATFORMER, 1);
  flx::G::camera.zoom = 1;
}

int Player::getAmmo() const {
  const Bow* bow = bowInUse(*this);
  return bow != nullptr ? bow->getAmmo() : 0;
}

void Player::die() {
  if (dead) return;
  animation.play("die");
  // Any bow being drawn is put away, so no charge cues or stars play over the body
  // (the one in hand, and the drone's while it is out).
  if (auto* held = dynamic_cast<Bow*>(arm)) held->putAway();
  if (drone != nullptr && drone->getBow() != nullptr) drone->getBow()->putAway();
  if (arm != nullptr) arm->visible = false;
  dead = true;
  stopMusic();
  flx::G::sound.play(AssetPaths::bell__mp3);
  startTimer();
  velocity.x = 0;
  acceleration.x = 0;
}

void Player::win() {
  if (hasWon) return;
  hasWon = true;
  flx::G::sound.play(AssetPaths::win__wav);
  startTimer();
}

void Player::onLadder(bool touchingLadder) {
  isOnLadder = touchingLadder;
  if (climbing()) x = ladderX;
}

double Player::ladderStandY() const { return ladderTop + LADDER_TOP_REACH - height; }

bool Player::climbing() const {
  return isOnLadder && (Controls::down(Key::S) || (Controls::up(Key::W) && y > ladderStandY()));
}

void Player::ladderPosition(flx::Object& /*player*/, flx::Object& ladder) {
  ladderX = ladder.x;
  ladderTop = std::min(ladderTop, ladder.y);
}

void Player::startTimer() {
  counter = 0;
  // One timer, restarted: a second start (dying after winning) must not make seconds count twice.
  if (secondsTimer_ == nullptr) secondsTimer_ = flx::make<flx::Timer>();
  secondsTimer_->start(1, [this](flx::Timer& t) { incrementTimer(t); }, 0);
}

void Player::incrementTimer(flx::Timer& /*timer*/) { ++counter; }

void Player::restartLevel() { flx::G::switchState(std::make_unique<PlayState>(PlayState::levelOn)); }

}  // namespace ostrel
