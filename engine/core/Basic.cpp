// Life flags of every engine object, and leaving groups when freed.
#include "engine/core/Basic.h"

#include "engine/core/Arena.h"
#include "engine/core/Group.h"

namespace flx {

Basic::~Basic() {
  // Copy: forget() edits groups_ through Group's bookkeeping.
  const auto groups = groups_;
  for (const Membership& m : groups) m.group->forget(this);
}

void Basic::update(double) {}
void Basic::draw() {}

void Basic::kill() {
  alive = false;
  exists = false;
  for (const Membership& m : groups_) m.group->noteAvailable(m.slot);
}

void Basic::revive() {
  alive = true;
  exists = true;
}

void Basic::destroy() {
  exists = false;
  if (!destroyed_ && inArena_) Arena::noteDestroyed();
  destroyed_ = true;
}

}  // namespace flx
