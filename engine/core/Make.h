// flx::make<T>(args...): build an object owned by the current state's arena.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Arena.h"

namespace flx {

// The current state's arena, or the engine's own when no state is current yet.
Arena& currentArena();

// The object lives until its state is switched away (or until destroy() and the frame's end).
template <typename T, typename... Args>
T* make(Args&&... args) {
  return currentArena().adopt(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace flx
