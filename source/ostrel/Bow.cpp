// The bow's charge bands, drawback frame, aim, pull-back, release reset and kill.
#include "ostrel/Bow.h"

#include <cmath>
#include <vector>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Emitter.h"
#include "engine/math/Angle.h"
#include "ostrel/Arrow.h"

namespace ostrel {
namespace {

flx::Sound* makeSound(std::string_view path) {
  auto* s = flx::make<flx::Sound>();
  s->loadEmbedded(path);
  return s;
}

}  // namespace

Bow::Bow(double maxPowerValue, double chargeTimeValue, double minPowerValue, Team bowTeam,
         int ammoValue)
    : maxPower(maxPowerValue),
      chargeTime(chargeTimeValue),
      minPower(minPowerValue),
      team(bowTeam),
      ammo(ammoValue) {
  name = "Abstract";
  bowReleaseSound = makeSound(AssetPaths::bow_release__wav);
  charge1 = makeSound(AssetPaths::charge1__wav);
  charge2 = makeSound(AssetPaths::charge2__wav);
  charge3 = makeSound(AssetPaths::charge3__wav);

  trailEmitter = flx::make<flx::Emitter>(x, y, 30);
  trailEmitter->loadParticles(AssetPaths::particle_star__png, 30);
  trailEmitter->scale.set({0.6, 0.6}, {0.6, 0.6}, {0, 0}, {0, 0});
  trailEmitter->launchMode = flx::EmitterMode::CIRCLE;
  trailEmitter->speed.set(20);
  trailEmitter->lifespan.set(0.6);
  // A stream that is switched on and off by the charge bands, never restarted.
  trailEmitter->start(false, 0.01, 0);
  trailEmitter->emitting = false;
  if (flx::State* s = flx::G::state()) s->add(trailEmitter);

  // After the state's update and the camera's: the holder has placed the bow and given it its
  // target by then, and nothing moves it again before the picture is drawn.
  aimHandle_ = flx::G::signals.postUpdate.add([this] { aim(); });
}

Bow::~Bow() { flx::G::signals.postUpdate.remove(aimHandle_); }

void Bow::dress(std::string_view graphic, double drawScale, const char* displayName) {
  loadGraphic(graphic, true, FRAME_WIDTH, FRAME_HEIGHT);
  std::vector<int> frames;
  for (int i = 0; i < DRAWBACK_FRAMES; ++i) frames.push_back(i);
  // Rate 0: update() picks the frame from the charge.
  animation.add("drawback", frames, 0, false);
  animation.play("drawback");
  scale.set(drawScale, drawScale);
  name = displayName;
  // The box is the full frame whatever the drawing scale, and also when the sheet could not be
  // read (the placeholder is smaller), so aim, stars and launch point stay where they belong.
  width = FRAME_WIDTH;
  height = FRAME_HEIGHT;
  origin.set(FRAME_WIDTH * 0.5, STRING_Y);
}

void Bow::setPosition(double px, double py) {
  Arm::setPosition(px + HOLD_OFFSET_X, py + HOLD_OFFSET_Y);
}

void Bow::charge(double elapsed) {
  power += elapsed / chargeTime * maxPower;
  if (team == Team::PLAYER) {
    // The ratio before the clamp, so the frame that passes full charge counts as above 0.9.
    const double r = power / maxPower;
    if (r > 0.3 && r < 0.4) {
      trailEmitter->emitting = true;
      charge1->play();
    } else if (r > 0.6 && r < 0.7) {
      trailEmitter->emitting = true;
      charge2->play();
    } else if (r > 0.9) {
      trailEmitter->emitting = true;
      charge3->play();
    } else {
      trailEmitter->emitting = false;
    }
  }
  if (power > maxPower) power = maxPower;
}

void Bow::update(double elapsed) {
  Arm::update(elapsed);
  if (charging) charge(elapsed);
  // The frame's centre, not the drawn one: the scale is for drawing only.
  trailEmitter->setPosition(x + FRAME_WIDTH * 0.5, y + FRAME_HEIGHT * 0.5);
  animation.frameIndex = static_cast<int>(power / maxPower * (DRAWBACK_FRAMES - 1));
}

void Bow::aim() {
  // A bow that would not be drawn keeps the angle it was last shown at (one put away, or the
  // hidden bow of a fallen archer), as the picture would.
  if (!exists || !visible) return;
  const flx::Point pivot{x + origin.x, y + origin.y};
  // The sheet shows the bow pointing up, so the aim direction is turned a quarter further.
  angle = flx::angle::between(pivot, target) + 90;
}

void Bow::pullBack() {
  if (ammo > 0) {
    charging = true;
    animation.play("drawback");
  } else {
    flx::G::sound.play(AssetPaths::click__wav, 1);
  }
}

void Bow::release() { putAway(); }

void Bow::putAway() {
  animation.frameIndex = 0;
  trailEmitter->emitting = false;
  stopSound();
  power = 0;
  charging = false;
}

void Bow::shoot(int count, const std::function<double(int)>& offsetOf) {
  if (power > minPower) {
    for (int i = 0; i < count; ++i) {
      Arrow::fire(this, x + origin.x, y + origin.y, angle + offsetOf(i), power, team);
    }
    bowReleaseSound->play();
    ammo -= 1;
  }
  Bow::release();
}

void Bow::kill() {
  putAway();
  Arm::kill();
}

void Bow::revive() { Arm::revive(); }

int Bow::getPower() const {
  return static_cast<int>(std::floor(power * 100 / maxPower + 0.5));
}

void Bow::stopSound() {
  charge1->stop();
  charge2->stop();
  charge3->stop();
}

}  // namespace ostrel
