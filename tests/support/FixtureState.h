// The one small state the tests build their scenes in: a callback for create(), one that runs in
// every update after the frame's input was read and before the members move, and an optional
// floor that stops the fall of the objects put on it, as colliding with the terrain does.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/State.h"

namespace qhtest {

class FixtureState final : public flx::State {
 public:
  explicit FixtureState(std::function<void(FixtureState&)> create = {}) : onCreate(std::move(create)) {}

  std::function<void(FixtureState&)> onCreate;
  std::function<void(FixtureState&)> onUpdate;
  // Each of these that sank below floorY is set on it, its fall stopped, before onUpdate runs.
  std::vector<flx::Object*> grounded;
  double floorY = 300;

  void create() override {
    if (onCreate) onCreate(*this);
  }
  void update(double elapsed) override {
    for (flx::Object* o : grounded) {
      if (o->y + o->height > floorY) {
        o->y = floorY - o->height;
        o->velocity.y = 0;
        o->touching |= flx::Object::FLOOR;
      }
    }
    if (onUpdate) onUpdate(*this);
    flx::State::update(elapsed);
  }
};

}  // namespace qhtest
