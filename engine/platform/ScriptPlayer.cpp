// Scripted input as real SDL events, so a replay takes exactly the path of live input.
#include "engine/platform/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SdlContext.h"

namespace flx::platform {
namespace {
// Feeds a recorded script back into SDL one frame at a time. ScriptPlayer::apply picks the events
// due in a frame and play turns each into SDL input through the small converters here. Keyboard,
// mouse and window events go straight onto SDL's queue, while pad input is written into virtual
// joysticks, whose changes SDL reports when it next updates its joysticks. virtualPads_ ties a
// script's pad number to the SDL instance id of its joystick, with -1 for an empty slot, so a pad
// must be connected before its buttons and axes do anything.
SDL_Keycode sdlKey(Key k) {
  const int c = static_cast<int>(k);
  // Offsets work because letters, digits and F1 to F12 each run without gaps in both enums: a key
  // two past Key::A gives SDLK_a + 2, which is SDLK_c.
  if (c >= static_cast<int>(Key::A) && c <= static_cast<int>(Key::Z)) return SDLK_a + (c - static_cast<int>(Key::A));
  if (c >= static_cast<int>(Key::ZERO) && c <= static_cast<int>(Key::NINE)) return SDLK_0 + (c - static_cast<int>(Key::ZERO));
  if (c >= static_cast<int>(Key::F1) && c <= static_cast<int>(Key::F12)) return SDLK_F1 + (c - static_cast<int>(Key::F1));
  switch (k) {
    case Key::BACKSPACE: return SDLK_BACKSPACE;
    case Key::TAB: return SDLK_TAB;
    case Key::ENTER: return SDLK_RETURN;
    case Key::SHIFT: return SDLK_LSHIFT;
    case Key::CONTROL: return SDLK_LCTRL;
    case Key::ALT: return SDLK_LALT;
    case Key::CAPSLOCK: return SDLK_CAPSLOCK;
    case Key::ESCAPE: return SDLK_ESCAPE;
    case Key::SPACE: return SDLK_SPACE;
    case Key::PAGEUP: return SDLK_PAGEUP;
    case Key::PAGEDOWN: return SDLK_PAGEDOWN;
    case Key::END: return SDLK_END;
    case Key::HOME: return SDLK_HOME;
    case Key::LEFT: return SDLK_LEFT;
    case Key::UP: return SDLK_UP;
    case Key::RIGHT: return SDLK_RIGHT;
    case Key::DOWN: return SDLK_DOWN;
    case Key::INSERT: return SDLK_INSERT;
    case Key::DELETE: return SDLK_DELETE;
    case Key::MINUS: return SDLK_MINUS;
    // The key is named by its unshifted character, so PLUS is the equals key.
    case Key::PLUS: return SDLK_EQUALS;
    case Key::COMMA: return SDLK_COMMA;
    case Key::PERIOD: return SDLK_PERIOD;
    case Key::SLASH: return SDLK_SLASH;
    // A key with no match here is still sent by play, as SDLK_UNKNOWN.
    default: return SDLK_UNKNOWN;
  }
}

Uint32 windowId() {
  auto* w = sdl::context().window;
  // SDL gives no window the id 0, so it stands for "no window" in the events.
  return w ? SDL_GetWindowID(w) : 0;
}

// A window event as the window system sends it.
void pushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = windowId();
  ev.window.event = event;
  ev.window.data1 = data1;
  ev.window.data2 = data2;
  // SDL_PushEvent copies the event, so a local variable is enough.
  SDL_PushEvent(&ev);
}

Uint8 sdlMouseButton(MouseButton b) {
  return b == MouseButton::RIGHT ? SDL_BUTTON_RIGHT : b == MouseButton::MIDDLE ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

// Clamping comes first, since a value beyond 1 would not fit Sint16. The scale is symmetric: -1
// gives -32767, 0 gives 0 and 0.5 gives 16384.
Sint16 axisRaw(double v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

// The controller layer reads a trigger's whole joystick range (-32768..32767) as 0..1.
Sint16 triggerRaw(double v) {
  // 0 gives -32768, 0.5 gives 0 and 1 gives 32767. With axisRaw instead, a released trigger would
  // sit at 0 and read as half pulled.
  return static_cast<Sint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0) - 32768);
}
bool isTrigger(GamepadAxis a) { return a == GamepadAxis::LEFT_TRIGGER || a == GamepadAxis::RIGHT_TRIGGER; }
}  // namespace


// The shared count goes up here and down in the destructor, so it tells other code whether a
// player is alive.
ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) { ++sdl::scriptPlayers(); }

ScriptPlayer::~ScriptPlayer() {
  --sdl::scriptPlayers();
  for (std::size_t i = 0; i < virtualPads_.size(); ++i) {
    if (virtualPads_[i] < 0) continue;
    // Once the joystick subsystem has shut down, the stored ids refer to nothing, so there is
    // nothing left to close.
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
      SDL_Joystick* j = SDL_JoystickFromInstanceID(virtualPads_[i]);
      if (j) SDL_JoystickClose(j);
      for (int d = 0; d < SDL_NumJoysticks(); ++d) {
        // Detaching takes a device index, which shifts as devices come and go, so the index is
        // looked up from the lasting instance id.
        if (SDL_JoystickGetDeviceInstanceID(d) == virtualPads_[i]) SDL_JoystickDetachVirtual(d);
      }
    }
  }
}

// Needs events sorted by frame and frames that never go back, as next_ only moves forward. With
// events at frames 3, 5, 5 and 8, apply(5) drops a still waiting 3, plays both 5s in order and
// stops at 8. A second apply(5) plays nothing.
void ScriptPlayer::apply(std::uint64_t frame) {
  const auto& events = script_.events();
  while (next_ < events.size() && events[next_].frame < frame) ++next_;  // frames already gone
  for (; next_ < events.size() && events[next_].frame == frame; ++next_) play(events[next_]);
}

void ScriptPlayer::play(const InputEvent& e) {
  using K = InputEvent::Kind;
  {
    SDL_Event ev{};
    switch (e.kind) {
      case K::KEY_DOWN:
      case K::KEY_UP:
        ev.type = e.kind == K::KEY_DOWN ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.windowID = windowId();
        ev.key.state = e.kind == K::KEY_DOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = sdlKey(e.key);
        // The scancode follows the current keyboard layout. The modifier field stays 0, so a held
        // Shift shows only through its own key event.
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key.keysym.sym);
        SDL_PushEvent(&ev);
        break;
      case K::MOUSE_MOVE: {
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = windowId();
        // Scripts store positions in the logical picture, while SDL reports mouse motion in window
        // coordinates.
        sdl::windowFromLogical(e.x, e.y, ev.motion.x, ev.motion.y);
        SDL_PushEvent(&ev);
        break;
      }
      case K::MOUSE_DOWN:
      case K::MOUSE_UP:
        ev.type = e.kind == K::MOUSE_DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = windowId();
        ev.button.button = sdlMouseButton(e.mouseButton);
        ev.button.state = e.kind == K::MOUSE_DOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        SDL_PushEvent(&ev);
        break;
      case K::MOUSE_WHEEL:
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.windowID = windowId();
        // The cast drops any fraction: 1.5 becomes 1.
        ev.wheel.y = static_cast<Sint32>(e.value);
        SDL_PushEvent(&ev);
        break;
      case K::WINDOW_FOCUS_LOST: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
      case K::WINDOW_FOCUS_GAINED: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
      case K::WINDOW_RESIZE:
        // A real window really changes size (and reports it again, which changes nothing).
        if (auto* w = sdl::context().window) SDL_SetWindowSize(w, e.x, e.y);
        // With no window, this event is the only sign of the new size.
        pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, e.x, e.y);
        break;
      case K::PAD_CONNECT: {
        const auto n = static_cast<std::size_t>(e.pad);
        // Pad numbers may come in any order: pad 2 on an empty list makes three slots, all -1.
        if (virtualPads_.size() <= n) virtualPads_.resize(n + 1, -1);
        // A repeated connect is ignored, since a second joystick would overwrite the id needed to
        // close the first.
        if (virtualPads_[n] >= 0) break;
        // One joystick axis and button for each controller one, so SDL's controller numbers serve
        // directly as joystick indexes. There are no hats, as the D-pad counts as buttons.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        // The joystick must stay open: the virtual setters need its handle, and
        // SDL_JoystickFromInstanceID finds only open joysticks.
        SDL_Joystick* j = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        if (!j) {
          log::trace(std::string("input: cannot attach a virtual pad (") + SDL_GetError() + ")");
          break;
        }
        // Released triggers rest at the bottom of their range.
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        virtualPads_[n] = SDL_JoystickInstanceID(j);
        break;
      }
      case K::PAD_DISCONNECT: {
        const auto n = static_cast<std::size_t>(e.pad);
        if (n >= virtualPads_.size() || virtualPads_[n] < 0) break;
        const int instance = virtualPads_[n];
        // Closing gives back the handle opened at connect, but the device stays listed until it is
        // detached below.
        if (SDL_Joystick* j = SDL_JoystickFromInstanceID(instance)) SDL_JoystickClose(j);
        for (int d = 0; d < SDL_NumJoysticks(); ++d) {
          if (SDL_JoystickGetDeviceInstanceID(d) == instance) SDL_JoystickDetachVirtual(d);
        }
        // Frees the slot, so a later connect of the same pad number attaches a new joystick with a
        // new id.
        virtualPads_[n] = -1;
        break;
      }
      case K::PAD_BUTTON_DOWN:
      case K::PAD_BUTTON_UP:
      case K::PAD_AXIS: {
        const auto n = static_cast<std::size_t>(e.pad);
        SDL_Joystick* j = n < virtualPads_.size() && virtualPads_[n] >= 0 ? SDL_JoystickFromInstanceID(virtualPads_[n]) : nullptr;
        if (!j) {
          unconnected_.trace("input: frame " + std::to_string(e.frame) + ": pad " + std::to_string(e.pad) + " is not connected");
          break;
        }
        if (e.kind == K::PAD_AXIS) {
          // The cast relies on GamepadAxis having the same numbering as SDL's controller axes.
          SDL_JoystickSetVirtualAxis(j, static_cast<int>(e.axis), isTrigger(e.axis) ? triggerRaw(e.value) : axisRaw(e.value));
          break;
        }
        const bool down = e.kind == K::PAD_BUTTON_DOWN;
        using ID = GamepadInputID;
        // Triggers and digital stick directions are axes on a real pad, so they are here too.
        switch (e.button) {
          case ID::LEFT_TRIGGER: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, triggerRaw(down ? 1 : 0)); break;
          case ID::RIGHT_TRIGGER: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, triggerRaw(down ? 1 : 0)); break;
          // SDL's x axis grows to the right and y grows downwards, so left and up are negative. A
          // release returns the axis to its centre.
          case ID::LEFT_STICK_DIGITAL_LEFT: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, down ? -32767 : 0); break;
          case ID::LEFT_STICK_DIGITAL_RIGHT: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, down ? 32767 : 0); break;
          case ID::LEFT_STICK_DIGITAL_UP: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, down ? -32767 : 0); break;
          case ID::LEFT_STICK_DIGITAL_DOWN: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, down ? 32767 : 0); break;
          case ID::RIGHT_STICK_DIGITAL_LEFT: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, down ? -32767 : 0); break;
          case ID::RIGHT_STICK_DIGITAL_RIGHT: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, down ? 32767 : 0); break;
          case ID::RIGHT_STICK_DIGITAL_UP: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, down ? -32767 : 0); break;
          case ID::RIGHT_STICK_DIGITAL_DOWN: SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, down ? 32767 : 0); break;
          default: {
            int button = static_cast<int>(e.button);
            // ACCEPT and CANCEL are not buttons of the joystick, so they are turned into A and B
            // before the range check.
            if (e.button == ID::ACCEPT) button = static_cast<int>(ID::A);
            if (e.button == ID::CANCEL) button = static_cast<int>(ID::B);
            // D-pad right is the highest button passed on. Other ids beyond it, or below 0, are
            // dropped silently.
            if (button >= 0 && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
              SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED);
            }
          }
        }
        break;
      }
    }
  }
}

}  // namespace flx::platform
