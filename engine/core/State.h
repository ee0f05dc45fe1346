// A screen of the game: a group with a create() step and the arena of the objects made for it.
#pragma once

#include <string>

#include "engine/core/Arena.h"
#include "engine/core/Group.h"

namespace flx {

class State : public Group {
 public:
  State() = default;
  // The members are freed first (the arena), then the state's own slots.
  ~State() override;

  // Called once when the state becomes current (flx::G::state() is this state then), before its
  // first update. Build the screen here, not in the constructor.
  virtual void create();
  // The name the runner's report shows; by default the class name without namespaces.
  virtual std::string className() const;

  Arena& arena() { return arena_; }

 private:
  Arena arena_;
};

}  // namespace flx
