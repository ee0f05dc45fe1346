// Firing a button event: the callback first, then the sound from its start.
#include "engine/ui/ButtonEvent.h"

#include "engine/audio/Sound.h"

namespace flx {

void ButtonEvent::fire() const {
  if (callback) callback();
  if (sound != nullptr) sound->play(true);
}

}  // namespace flx
