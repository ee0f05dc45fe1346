// The arena flx::make puts objects in (the current state's, else one that lasts), and freeing them:
// all at once when the state goes, or those marked by destroy() after a frame.
#include "engine/core/Arena.h"

#include <algorithm>

#include "engine/core/Globals.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"

namespace flx {

namespace {
// Objects made while no state is current (tests, start-up) live until the program ends.
Arena& engineArena() {
  static Arena arena;
  return arena;
}
}  // namespace

Arena& currentArena() {
  if (State* s = G::state()) return s->arena();
  return engineArena();
}

void Arena::markOwned(Basic* b) { b->inArena_ = true; }

Arena::~Arena() { clear(); }

void Arena::clear() {
  // Newest first, so objects made by others' constructors go before their makers; freeing may
  // make nothing new, so the list only shrinks.
  while (!entries_.empty()) {
    Entry e = entries_.back();
    entries_.pop_back();
    e.free(e.object);
  }
}

void Arena::sweep() {
  if (pendingDestroys_ == 0) return;
  pendingDestroys_ = 0;
  std::vector<Entry> doomed;
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.basic && e.basic->destroyed_) {
      doomed.push_back(e);
      return true;
    }
    return false;
  });
  for (auto& e : doomed) e.free(e.object);
}

}  // namespace flx
