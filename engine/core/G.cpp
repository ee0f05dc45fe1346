// The flx::G functions that reach the running game (declared in core/Globals.h).
#include "engine/core/G.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/State.h"

namespace flx {
namespace detail {
Game* runningGame = nullptr;
}  // namespace detail

namespace G {

State* state() {
  return detail::runningGame ? detail::runningGame->state() : nullptr;
}

void switchState(std::unique_ptr<State> next) {
  if (!next) {
    log::trace("state: switchState called without a state; ignored");
    return;
  }
  if (!detail::runningGame) {
    log::trace("state: switchState called with no game running; ignored");
    return;
  }
  detail::runningGame->requestSwitch(std::move(next));
}

std::uint64_t frame() { return detail::runningGame ? detail::runningGame->frame() : 0; }

Game* game() { return detail::runningGame; }

}  // namespace G
}  // namespace flx
