// What a button does on one of its transitions: a callback, then an optional sound.
#pragma once

#include <functional>

namespace flx {

class Sound;

struct ButtonEvent {
  std::function<void()> callback;
  Sound* sound = nullptr;  // not owned; restarted (forced) after the callback

  void fire() const;
};

}  // namespace flx
