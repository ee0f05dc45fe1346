// Life flags of every engine object, and leaving groups when freed.
#include "engine/core/Basic.h"

#include "engine/core/Arena.h"
#include "engine/core/Group.h"

namespace flx {

Basic::~Basic() {
  // forget() takes the membership out of groups_ (the pop is only a guard against looping).
  while (!groups_.empty()) {
    const Membership last = groups_.back();
    last.group->forget(this);
    if (!groups_.empty() && groups_.back().group == last.group && groups_.back().slot == last.slot) groups_.pop_back();
  }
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
