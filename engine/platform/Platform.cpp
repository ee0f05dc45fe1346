// SDL start-up, the window or headless surface, the event pump and presenting the picture.
#include "engine/platform/Platform.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/audio/AudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/gfx/ImageFile.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/NativePath.h"
#include "engine/platform/RendererDevice.h"
#include "engine/platform/SdlContext.h"
#include "engine/platform/SoftwareRasteriser.h"

namespace flx::platform {
namespace sdl {
Context& context() {
  static Context c;
  return c;
}
int& scriptPlayers() {
  static int n = 0;
  return n;
}
}  // namespace sdl

namespace {
bool started = false;
bool exitHandlerSet = false;
// The one code every key without a code of its own reports (media keys and the like).
constexpr int OTHER_KEY_CODE = 255;
std::function<void(const InputEvent&)> inputListener;
// Keys whose press the window took (F11, Alt+Enter): their release is the window's too.
std::set<SDL_Keycode> swallowedKeys;
// SDL instance id -> engine pad id.
std::map<SDL_JoystickID, std::pair<SDL_GameController*, int>> controllers;
// Keys and mouse buttons as SDL's events last left them. While the window is away the game's own
// input stands still (an edge then would age unseen before the next update); these follow every
// event, and the return brings the game's input up to them.
std::array<bool, KEY_CODE_LIMIT> deviceKeys{};
std::array<bool, 3> deviceButtons{};
// Buttons SDL itself still counts as down though the desktop has them up: a release over a
// minimised window reaches no window, and SDL then drops the next press as no change of state.
// Until SDL's own next release puts it right, such a press is read from the desktop.
std::array<bool, 3> sdlStaleButtons{};
constexpr MouseButton MOUSE_BUTTONS[] = {MouseButton::LEFT, MouseButton::MIDDLE, MouseButton::RIGHT};
const auto clockStart = std::chrono::steady_clock::now();

Key keyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::ZERO) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_TAB: return Key::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return Key::ALT;
    case SDLK_CAPSLOCK: return Key::CAPSLOCK;
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_PAGEUP: return Key::PAGEUP;
    case SDLK_PAGEDOWN: return Key::PAGEDOWN;
    case SDLK_END: return Key::END;
    case SDLK_HOME: return Key::HOME;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_UP: return Key::UP;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_INSERT: return Key::INSERT;
    case SDLK_DELETE: return Key::DELETE;
    case SDLK_MINUS: return Key::MINUS;
    case SDLK_EQUALS:
    case SDLK_PLUS: return Key::PLUS;
    case SDLK_COMMA: return Key::COMMA;
    case SDLK_PERIOD: return Key::PERIOD;
    case SDLK_SLASH: return Key::SLASH;
    default: break;
  }
  // Keys the game has no name for still count as keyboard activity ("any key"): the keypad and
  // punctuation keep their usual codes, anything else shares one spare code.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(97 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return static_cast<Key>(96);
    case SDLK_KP_MULTIPLY: return static_cast<Key>(106);
    case SDLK_KP_PLUS: return static_cast<Key>(107);
    case SDLK_KP_MINUS: return static_cast<Key>(109);
    case SDLK_KP_PERIOD: return static_cast<Key>(110);
    case SDLK_KP_DIVIDE: return static_cast<Key>(111);
    case SDLK_SEMICOLON: return static_cast<Key>(186);
    case SDLK_BACKQUOTE: return static_cast<Key>(192);
    case SDLK_LEFTBRACKET: return static_cast<Key>(219);
    case SDLK_BACKSLASH: return static_cast<Key>(220);
    case SDLK_RIGHTBRACKET: return static_cast<Key>(221);
    case SDLK_QUOTE: return static_cast<Key>(222);
    default: return static_cast<Key>(OTHER_KEY_CODE);
  }
}

double axisValue(Sint16 v) { return v < -32767 ? -1.0 : v / 32767.0; }

void notify(const InputEvent& e) {
  if (inputListener) inputListener(e);
}

int lowestFreePad() {
  int id = 0;
  while (G::gamepads.getByID(id)) ++id;
  return id;
}

void feedButton(int pad, int sdlButton, bool down) {
  if (sdlButton < 0 || sdlButton > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return;
  // SDL's game-controller button order is the order of our physical button IDs.
  const auto id = static_cast<GamepadInputID>(sdlButton);
  G::gamepads.onButton(pad, id, down);
  InputEvent e;
  e.kind = down ? InputEvent::Kind::PAD_BUTTON_DOWN : InputEvent::Kind::PAD_BUTTON_UP;
  e.pad = pad;
  e.button = id;
  notify(e);
}

void feedAxis(int pad, int sdlAxis, Sint16 raw) {
  if (sdlAxis < 0 || sdlAxis >= GAMEPAD_AXIS_COUNT) return;
  const auto axis = static_cast<GamepadAxis>(sdlAxis);
  G::gamepads.onAxis(pad, axis, axisValue(raw));
  InputEvent e;
  e.kind = InputEvent::Kind::PAD_AXIS;
  e.pad = pad;
  e.axis = axis;
  e.value = axisValue(raw);
  notify(e);
}

// Headless runs see only the script's virtual pads, so a pad on the machine cannot change them.
bool seenHere(int deviceIndex) { return !sdl::context().headless || SDL_JoystickIsVirtual(deviceIndex); }

// A joystick SDL has no mapping for: the line names its GUID, which a mapping in
// SDL_GAMECONTROLLERCONFIG (or the file in SDL_GAMECONTROLLERCONFIG_FILE) starts with.
void noteUnmapped(int deviceIndex) {
  if (!seenHere(deviceIndex) || SDL_IsGameController(deviceIndex)) return;
  // Mappings name the device without the checksum of its name that SDL keeps in bytes 2-3.
  SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(deviceIndex);
  id.data[2] = id.data[3] = 0;
  char guid[64] = {};
  SDL_JoystickGetGUIDString(id, guid, sizeof guid);
  const char* name = SDL_JoystickNameForIndex(deviceIndex);
  log::trace(std::string("input: joystick \"") + (name ? name : "?") + "\" (" + guid +
             ") has no game-controller mapping; ignored (SDL_GAMECONTROLLERCONFIG can add one)");
}

void openController(int deviceIndex) {
  if (!seenHere(deviceIndex)) return;
  if (!SDL_IsGameController(deviceIndex)) {
    noteUnmapped(deviceIndex);
    return;
  }
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    log::trace(std::string("input: cannot open game controller (") + SDL_GetError() + ")");
    return;
  }
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  if (controllers.count(instance)) {
    SDL_GameControllerClose(gc);
    return;
  }
  const int pad = lowestFreePad();
  controllers[instance] = {gc, pad};
  G::gamepads.connect(pad);
  InputEvent e;
  e.kind = InputEvent::Kind::PAD_CONNECT;
  e.pad = pad;
  notify(e);
  // Whatever is already held counts from now (a pad plugged in with a button down).
  for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
    if (SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b))) feedButton(pad, b, true);
  }
  for (int a = 0; a < GAMEPAD_AXIS_COUNT; ++a) {
    const Sint16 v = SDL_GameControllerGetAxis(gc, static_cast<SDL_GameControllerAxis>(a));
    if (v != 0) feedAxis(pad, a, v);
  }
}

void closeController(SDL_JoystickID instance) {
  auto it = controllers.find(instance);
  if (it == controllers.end()) return;
  const int pad = it->second.second;
  SDL_GameControllerClose(it->second.first);
  controllers.erase(it);
  G::gamepads.disconnect(pad);
  InputEvent e;
  e.kind = InputEvent::Kind::PAD_DISCONNECT;
  e.pad = pad;
  notify(e);
}

int padOf(SDL_JoystickID instance) {
  auto it = controllers.find(instance);
  return it == controllers.end() ? -1 : it->second.second;
}

MouseButton mouseButtonOf(Uint8 b) {
  return b == SDL_BUTTON_RIGHT ? MouseButton::RIGHT
         : b == SDL_BUTTON_MIDDLE ? MouseButton::MIDDLE
                                  : MouseButton::LEFT;
}

bool isHeld() {
  const auto& ctx = sdl::context();
  return !ctx.focused || ctx.minimized;
}

// Back from a hold: the pads' buttons and axes as they are now, so one let go while the window
// was away is up again and one still held counts from here.
void resyncPads() {
  for (auto& [instance, entry] : controllers) {
    SDL_GameController* gc = entry.first;
    const int pad = entry.second;
    const Gamepad* p = G::gamepads.getByID(pad);
    if (!p) continue;
    for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
      const bool down = SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b)) != 0;
      if (down != p->pressed(static_cast<GamepadInputID>(b))) feedButton(pad, b, down);
    }
    for (int a = 0; a < GAMEPAD_AXIS_COUNT; ++a) {
      const Sint16 v = SDL_GameControllerGetAxis(gc, static_cast<SDL_GameControllerAxis>(a));
      if (axisValue(v) != p->rawAxis(static_cast<GamepadAxis>(a))) feedAxis(pad, a, v);
    }
  }
}

Uint32 sdlButtonMask(MouseButton b) {
  return SDL_BUTTON(b == MouseButton::RIGHT ? SDL_BUTTON_RIGHT : b == MouseButton::MIDDLE ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
}

// Back from a hold: keys and mouse buttons as SDL has them now, as the pads are read again. One
// let go while away is up, with its release on this frame (a release, not a click); one pressed
// while away and still down counts from here.
void resyncKeysAndMouse() {
  const auto& ctx = sdl::context();
  if (ctx.window != nullptr && !ctx.headless && sdl::scriptPlayers() == 0) {
    // A button let go over another window need never come back here as an event; the desktop
    // knows it is up. It is passed on as the event it would have been, so a recording of this
    // run replays it. (A script's buttons exist only in its events: they are not asked for.)
    const Uint32 down = SDL_GetGlobalMouseState(nullptr, nullptr);
    const Uint32 sdlDown = SDL_GetMouseState(nullptr, nullptr);
    for (MouseButton b : MOUSE_BUTTONS) {
      const auto i = static_cast<std::size_t>(b);
      if ((down & sdlButtonMask(b)) == 0 && (sdlDown & sdlButtonMask(b)) != 0) sdlStaleButtons[i] = true;
      if (!deviceButtons[i] || (down & sdlButtonMask(b)) != 0) continue;
      deviceButtons[i] = false;
      InputEvent e;
      e.kind = InputEvent::Kind::MOUSE_UP;
      e.mouseButton = b;
      notify(e);
    }
  }
  for (int code = 0; code < KEY_CODE_LIMIT; ++code) {
    const auto key = static_cast<Key>(code);
    const bool down = deviceKeys[static_cast<std::size_t>(code)];
    if (G::keys.isDown(key) == down) continue;
    if (down) {
      G::keys.onKeyDown(key);
    } else {
      G::keys.onKeyUp(key);
    }
  }
  for (MouseButton b : MOUSE_BUTTONS) {
    const bool down = deviceButtons[static_cast<std::size_t>(b)];
    if (G::mouse.button(b).down == down) continue;
    if (down) {
      G::mouse.onButton(b, true);
    } else {
      G::mouse.onReleasedAway(b);
    }
  }
}

void pressFromDesktop(MouseButton b) {
  deviceButtons[static_cast<std::size_t>(b)] = true;
  G::mouse.onButton(b, true);
  InputEvent e;
  e.kind = InputEvent::Kind::MOUSE_DOWN;
  e.mouseButton = b;
  notify(e);
}

// Once a frame while SDL holds a stale button: a press the desktop shows over the window (which
// SDL swallowed) is passed on as the event it would have been, so a recording replays it.
void watchStaleButtons() {
  const auto& ctx = sdl::context();
  if (ctx.window == nullptr || ctx.headless) return;
  // Almost every frame none is: no asking the desktop (a round trip to the display server).
  if (std::none_of(sdlStaleButtons.begin(), sdlStaleButtons.end(), [](bool stale) { return stale; })) return;
  const Uint32 sdlDown = SDL_GetMouseState(nullptr, nullptr);
  int gx = 0;
  int gy = 0;
  const Uint32 desk = SDL_GetGlobalMouseState(&gx, &gy);
  int wx = 0;
  int wy = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetWindowPosition(ctx.window, &wx, &wy);
  SDL_GetWindowSize(ctx.window, &ww, &wh);
  const bool overWindow = gx >= wx && gy >= wy && gx < wx + ww && gy < wy + wh;
  for (MouseButton b : MOUSE_BUTTONS) {
    const auto i = static_cast<std::size_t>(b);
    if (!sdlStaleButtons[i]) continue;
    if ((sdlDown & sdlButtonMask(b)) == 0) {
      sdlStaleButtons[i] = false;  // SDL's own release came: its state is right again
      continue;
    }
    if (deviceButtons[i] || isHeld() || !overWindow || (desk & sdlButtonMask(b)) == 0) continue;
    pressFromDesktop(b);
  }
}

// Focus and minimising decide whether the loop holds; sounds pause with it.
void setHold(bool focused, bool minimized) {
  auto& ctx = sdl::context();
  const bool wasHeld = isHeld();
  ctx.focused = focused;
  ctx.minimized = minimized;
  const bool nowHeld = isHeld();
  if (nowHeld == wasHeld) return;
  audio::pauseAll(nowHeld);
  if (nowHeld) {
    // No update sees this frame: what the keys and buttons did in it counts when the window is
    // back, with everything else they do while it is away.
    G::keys.undoFrame();
    G::mouse.undoFrame();
    return;
  }
  resyncPads();
  resyncKeysAndMouse();
}

// The pointer stays where it is in the window; after a resize that is another picture pixel.
void placePointer() {
  auto& ctx = sdl::context();
  if (ctx.window) {
    // A real window may also have moved (fullscreen and back): ask where the pointer is now.
    int gx = 0;
    int gy = 0;
    int wx = 0;
    int wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(ctx.window, &wx, &wy);
    ctx.pointerX = gx - wx;
    ctx.pointerY = gy - wy;
  }
  int lx = 0;
  int ly = 0;
  sdl::logicalFromWindow(ctx.pointerX, ctx.pointerY, lx, ly);
  if (lx != G::mouse.screenX || ly != G::mouse.screenY) G::mouse.onMove(lx, ly);
}

void handleWindow(const SDL_WindowEvent& w) {
  auto& ctx = sdl::context();
  InputEvent e;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      const bool gained = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      setHold(gained, ctx.minimized);
      e.kind = gained ? InputEvent::Kind::WINDOW_FOCUS_GAINED : InputEvent::Kind::WINDOW_FOCUS_LOST;
      notify(e);
      break;
    }
    case SDL_WINDOWEVENT_ENTER: ctx.pointerInWindow = true; break;
    case SDL_WINDOWEVENT_LEAVE: ctx.pointerInWindow = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: setHold(ctx.focused, true); break;
#ifdef __EMSCRIPTEN__
    // A hidden tab holds as a minimised window does (the hold itself began in onVisibility).
    case SDL_WINDOWEVENT_HIDDEN: setHold(ctx.focused, true); break;
    case SDL_WINDOWEVENT_SHOWN: setHold(ctx.focused, false); break;
#endif
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: setHold(ctx.focused, false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (w.data1 <= 0 || w.data2 <= 0) break;
      if (w.data1 == ctx.windowWidth && w.data2 == ctx.windowHeight) break;
      ctx.windowWidth = w.data1;
      ctx.windowHeight = w.data2;
      placePointer();
      e.kind = InputEvent::Kind::WINDOW_RESIZE;
      e.x = w.data1;
      e.y = w.data2;
      notify(e);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // Held, nothing draws: show the last picture again where the window was uncovered.
      if (isHeld()) present();
      break;
    default: break;
  }
}

#ifdef __EMSCRIPTEN__
// The browser stops animation frames in a hidden tab, so SDL's event for it waits unread until
// the tab is back: the hold (and the pause of the sounds) starts here, at once. The return is left
// to the event, read in the first frame back, which then holds, so the time away is not owed.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) setHold(sdl::context().focused, true);
  return EM_FALSE;
}
#endif

// F11 and Alt+Enter switch fullscreen; the game sees neither key.
bool windowKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (key.type == SDL_KEYUP) return swallowedKeys.erase(sym) > 0;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || G::keys.pressed(Key::ALT);
  if (sym != SDLK_F11 && !(enter && alt)) return false;
  if (!key.repeat) setFullscreen(!fullscreen());
  swallowedKeys.insert(sym);
  return true;
}

// Returns false for a quit request.
bool handle(const SDL_Event& ev) {
  auto& ctx = sdl::context();
  switch (ev.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (windowKey(ev.key)) break;
      if (ev.key.repeat) break;
      const Key k = keyFromSdl(ev.key.keysym.sym);
      if (k == Key::NONE) break;
      const bool down = ev.type == SDL_KEYDOWN;
      deviceKeys[static_cast<std::size_t>(k)] = down;
      if (isHeld()) {
        // Read again when the window is back.
      } else if (down) {
        G::keys.onKeyDown(k);
      } else {
        G::keys.onKeyUp(k);
      }
      // A script has no name for a key the game does not know; it is not recorded.
      if (keyName(k).empty()) break;
      InputEvent e;
      e.kind = down ? InputEvent::Kind::KEY_DOWN : InputEvent::Kind::KEY_UP;
      e.key = k;
      notify(e);
      break;
    }
    case SDL_WINDOWEVENT: handleWindow(ev.window); break;
    case SDL_MOUSEMOTION: {
      ctx.pointerSeen = true;
      ctx.pointerInWindow = true;
      ctx.pointerX = ev.motion.x;
      ctx.pointerY = ev.motion.y;
      int mx = 0;
      int my = 0;
      sdl::logicalFromWindow(ev.motion.x, ev.motion.y, mx, my);
      G::mouse.onMove(mx, my);
      InputEvent e;
      e.kind = InputEvent::Kind::MOUSE_MOVE;
      e.x = mx;
      e.y = my;
      notify(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const auto i = static_cast<std::size_t>(mouseButtonOf(ev.button.button));
      // A click that began and ended between two looks at the desktop: SDL swallowed its press.
      if (!down && sdlStaleButtons[i] && !deviceButtons[i] && !isHeld()) pressFromDesktop(mouseButtonOf(ev.button.button));
      if (!down) sdlStaleButtons[i] = false;
      deviceButtons[i] = down;
      if (!isHeld()) G::mouse.onButton(mouseButtonOf(ev.button.button), down);
      InputEvent e;
      e.kind = down ? InputEvent::Kind::MOUSE_DOWN : InputEvent::Kind::MOUSE_UP;
      e.mouseButton = mouseButtonOf(ev.button.button);
      notify(e);
      break;
    }
    case SDL_MOUSEWHEEL: {
      G::mouse.onWheel(ev.wheel.y);
      InputEvent e;
      e.kind = InputEvent::Kind::MOUSE_WHEEL;
      e.value = ev.wheel.y;
      notify(e);
      break;
    }
    case SDL_JOYDEVICEADDED: noteUnmapped(ev.jdevice.which); break;
    case SDL_CONTROLLERDEVICEADDED: openController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(ev.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (isHeld()) break;  // read again when the window is back
      const int pad = padOf(ev.cbutton.which);
      if (pad >= 0) feedButton(pad, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (isHeld()) break;
      const int pad = padOf(ev.caxis.which);
      if (pad >= 0) feedAxis(pad, ev.caxis.axis, ev.caxis.value);
      break;
    }
    default: break;
  }
  return true;
}

// A missing or broken icon file is named in the log; the window simply keeps the system's icon.
void setWindowIcon(SDL_Window* window, const std::string& file) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  std::string why;
  if (!readPng(file, w, h, pixels, why)) {
    log::trace("platform: cannot read the window icon " + file + " (" + why + ")");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Exit without shutdown(): Xlib calls exit() from inside a draw when its display goes away. The
// exit handlers then free what the game still holds; none of it may reach SDL or the tables of
// a renderer whose display is gone, and the mixer's thread stops before the sounds it plays go.
void exitWithoutShutdown() {
  if (!started) return;
  audio::close();
  sdl::abandonAllTextures();
  sdl::context() = sdl::Context{};
  started = false;
}

// SDL falls back to its offscreen driver when no display can be opened; a window there is never
// seen, so unless that driver was asked for by name it means there is no display.
bool onRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

const char* NO_DISPLAY =
    "platform: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set and the desktop running?)";
}  // namespace

bool init(const Config& config) {
  if (started) return true;
  auto& ctx = sdl::context();
  ctx.headless = !config.window;
  ctx.width = config.width;
  ctx.height = config.height;
  ctx.windowWidth = config.width;
  ctx.windowHeight = config.height;
  ctx.background = config.background | 0xFF000000u;
  ctx.fullscreen = config.fullscreen;
  ctx.focused = true;
  ctx.minimized = false;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // read again when focus returns
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest-neighbour everywhere
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL reads the X11 window class from the environment; a class the user set there wins.
  if (!config.windowClass.empty()) SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.windowClass.c_str(), 0);
  if (ctx.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE add mappings as SDL starts its
  // controllers; a file that cannot be read would otherwise be ignored without a word. Only a
  // regular file is left to SDL: a directory opens like a file and then asks for 2^63 bytes
  // (the mappings silently lost, or the sanitizers' abort at start-up).
  std::string mappingFile;
  Sint64 mappingFileBytes = 0;
  if (const char* file = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) {
    std::error_code ec;
    const auto status = std::filesystem::status(files::native(file), ec);
    std::string problem;
    if (status.type() == std::filesystem::file_type::directory) {
      problem = "a directory, not a file";
    } else if (status.type() != std::filesystem::file_type::regular) {
      problem = status.type() == std::filesystem::file_type::not_found || ec ? "missing" : "not a regular file";
    } else if (SDL_RWops* f = SDL_RWFromFile(file, "rb")) {
      mappingFileBytes = std::max<Sint64>(0, SDL_RWsize(f));
      SDL_RWclose(f);
      mappingFile = file;
    } else {
      problem = SDL_GetError();
    }
    if (!problem.empty()) {
      log::trace(std::string("input: cannot read the controller mappings in ") + file + " (" + problem +
                 "; SDL_GAMECONTROLLERCONFIG_FILE is ignored)");
    }
    // The hint outranks the environment, so SDL does not try the file itself: a readable one
    // is added once SDL is up, where the count of mappings it took can be told.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
  }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
  // Without either variable no desktop can be reached; asking SDL would only add the display
  // libraries' own complaints to the one line that says so.
  const auto unset = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v == nullptr || *v == '\0';
  };
  if (!ctx.headless && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    log::trace(NO_DISPLAY);
    return false;
  }
  // Only X is there: a display that cannot be reached is then not also tried as Wayland. SDL
  // lets a variable set to nothing win over a hint of normal priority, so this one overrides.
  if (!ctx.headless && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  }
#endif
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (!ctx.headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    const std::string why = SDL_GetError();
    log::trace(ctx.headless || SDL_WasInit(SDL_INIT_VIDEO) ? "platform: cannot start SDL (" + why + ")"
                                                           : std::string(NO_DISPLAY));
    shutdown();
    return false;
  }
  if (!mappingFile.empty()) {
    // A file of garbage reads as a file of no mappings: without this line nothing says so.
    const int taken = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
    if (taken > 0) {
      log::trace("input: " + std::to_string(taken) + " controller mapping" + (taken == 1 ? "" : "s") + " from " + mappingFile);
    } else if (mappingFileBytes > 0) {
      log::trace("input: the controller mappings in " + mappingFile + " hold none SDL can use (" +
                 (taken < 0 ? std::string(SDL_GetError()) + "; " : std::string()) + std::to_string(mappingFileBytes) +
                 " bytes; SDL_GAMECONTROLLERCONFIG_FILE has no effect)");
    }
  }
  if (!ctx.headless && !onRealDisplay()) {
    log::trace(NO_DISPLAY);
    shutdown();
    return false;
  }
  if (ctx.headless) {
    ctx.surface = SDL_CreateRGBSurfaceWithFormat(0, ctx.width, ctx.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ctx.renderer = ctx.surface ? SDL_CreateSoftwareRenderer(ctx.surface) : nullptr;
  } else {
    Uint32 windowFlags = 0;
#ifndef __EMSCRIPTEN__
    // In the browser the page scales the canvas to fit; SDL would otherwise size its pixels to the page.
    if (config.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
#endif
    if (config.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.borderless) windowFlags |= SDL_WINDOW_BORDERLESS;
    if (config.maximized) windowFlags |= SDL_WINDOW_MAXIMIZED;
    if (config.minimized) windowFlags |= SDL_WINDOW_MINIMIZED;
    windowFlags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.alwaysOnTop) windowFlags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (config.allowHighDPI) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
    ctx.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  ctx.width, ctx.height, windowFlags);
    if (ctx.window && !config.icon.empty()) setWindowIcon(ctx.window, config.icon);
    if (ctx.window) {
      SDL_GetWindowSize(ctx.window, &ctx.windowWidth, &ctx.windowHeight);
      ctx.minimized = config.minimized;
      const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
      if (config.hardware) {
        ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        // A driver that rasterises on the processor (Mesa's llvmpipe in many virtual machines and
        // on old laptops) makes the accelerated renderer dearer than SDL's software one with the
        // engine's own copies, whose window surface is then written without GL: that draws instead.
        const std::string device = ctx.renderer ? rendererDevice(ctx.renderer) : std::string();
        if (isSoftwareRasteriser(device)) {
          log::trace("platform: the graphics driver (" + device +
                     ") draws on the processor; drawing with SDL's software renderer");
          SDL_DestroyRenderer(ctx.renderer);
          ctx.renderer = nullptr;
          SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
      }
      if (!ctx.renderer) ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    SDL_RendererInfo info{};
    if (ctx.renderer && SDL_GetRendererInfo(ctx.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      // The software renderer draws into a picture of ours, as headless; the window's renderer
      // only shows it. Without the picture the window's renderer draws as an accelerated one would.
      ctx.surface = SDL_CreateRGBSurfaceWithFormat(0, ctx.width, ctx.height, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* drawing = ctx.surface ? SDL_CreateSoftwareRenderer(ctx.surface) : nullptr;
      ctx.target = drawing ? SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               ctx.width, ctx.height)
                           : nullptr;
      if (ctx.target) {
        SDL_SetTextureScaleMode(ctx.target, SDL_ScaleModeNearest);
        ctx.presenter = ctx.renderer;
        ctx.renderer = drawing;
      } else {
        if (drawing) SDL_DestroyRenderer(drawing);
        if (ctx.surface) SDL_FreeSurface(ctx.surface);
        ctx.surface = nullptr;
      }
    }
    if (ctx.renderer && !ctx.presenter) {
      // The picture is drawn at its logical size and letterboxed into the window by present().
      ctx.target = SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     ctx.width, ctx.height);
      if (ctx.target) {
        SDL_SetTextureScaleMode(ctx.target, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(ctx.renderer, ctx.target);
      }
    }
  }
  if (!ctx.renderer) {
    log::trace(std::string("platform: cannot create the renderer (") + SDL_GetError() + ")");
    shutdown();
    return false;
  }
  SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
#ifdef __EMSCRIPTEN__
  // After the renderer: SDL makes the window anew for it, and drops every visibility handler then.
  if (ctx.window) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
#endif
  started = true;
  if (!ctx.headless && !exitHandlerSet) {
    exitHandlerSet = true;
    std::atexit(exitWithoutShutdown);
  }
  audio::open(config.captureAudio && ctx.headless);
  if (ctx.minimized) audio::pauseAll(true);
  return true;
}

void shutdown() {
  auto& ctx = sdl::context();
  audio::close();
  for (auto& [instance, entry] : controllers) SDL_GameControllerClose(entry.first);
  controllers.clear();
  G::gamepads.reset();
  swallowedKeys.clear();
  deviceKeys.fill(false);
  deviceButtons.fill(false);
  sdlStaleButtons.fill(false);
  sdl::releaseAllTextures();
  if (ctx.target) SDL_DestroyTexture(ctx.target);
  if (ctx.renderer) SDL_DestroyRenderer(ctx.renderer);
  if (ctx.presenter) SDL_DestroyRenderer(ctx.presenter);
  if (ctx.surface) SDL_FreeSurface(ctx.surface);
  if (ctx.window) SDL_DestroyWindow(ctx.window);
  ctx = sdl::Context{};
  if (audio::keptOpen()) {
    // SDL_Quit would close the kept audio device and wait on it: everything else ends as it would.
    if (const Uint32 rest = SDL_WasInit(0) & ~static_cast<Uint32>(SDL_INIT_AUDIO)) SDL_QuitSubSystem(rest);
    SDL_ClearHints();
  } else if (SDL_WasInit(0) != 0) {
    SDL_Quit();
  }
  started = false;
}

bool running() { return started; }
bool headless() { return sdl::context().headless; }

bool pumpEvents() {
  G::keys.beginFrame();
  G::mouse.beginFrame();
  G::gamepads.beginFrame();
  if (!started) return true;
  bool keepRunning = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (!handle(ev)) keepRunning = false;
  }
  const auto& ctx = sdl::context();
  if (!ctx.headless) {
    // A cursor left at the picture's edge while the pointer is in the bars, or at the corner before
    // the pointer was ever seen, would be a second pointer where none is.
    const int x = G::mouse.screenX;
    const int y = G::mouse.screenY;
    G::mouse.overPicture = ctx.pointerSeen && ctx.pointerInWindow && x >= 0 && y >= 0 && x < ctx.width && y < ctx.height;
  }
  // The system's pointer shows only while the game draws no cursor picture of its own there (the
  // input module below knows nothing of windows, so the platform asks it once a frame).
  setSystemCursorVisible(!G::mouse.cursor() || !G::mouse.overPicture);
  watchStaleButtons();
#ifdef __EMSCRIPTEN__
  // The browser's pad backend takes an axis's first change as where the stick rests and sends no
  // event for it, so a stick pushed in one go from rest would walk nobody; SDL's state has the
  // value all the same, so it is read from there every frame.
  if (!isHeld()) resyncPads();
#endif
  return keepRunning;
}

void clear(std::uint32_t argb) {
  auto& ctx = sdl::context();
  if (!ctx.renderer) return;
  const Color c(argb);
  SDL_SetRenderDrawColor(ctx.renderer, static_cast<Uint8>(c.red()), static_cast<Uint8>(c.green()),
                         static_cast<Uint8>(c.blue()), 255);
  SDL_RenderClear(ctx.renderer);
}

void present() {
  auto& ctx = sdl::context();
  if (!ctx.renderer || ctx.headless) return;
  SDL_Renderer* out = ctx.presenter ? ctx.presenter : ctx.renderer;
  if (ctx.presenter) {
    SDL_RenderFlush(ctx.renderer);
    SDL_UpdateTexture(ctx.target, nullptr, ctx.surface->pixels, ctx.surface->pitch);
  } else {
    SDL_SetRenderTarget(out, nullptr);
  }
  const Color bars(ctx.background);
  SDL_SetRenderDrawColor(out, static_cast<Uint8>(bars.red()), static_cast<Uint8>(bars.green()),
                         static_cast<Uint8>(bars.blue()), 255);
  SDL_RenderClear(out);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(out, &outW, &outH);
  const sdl::Letterbox box = sdl::letterbox(outW, outH);
  const SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                     static_cast<int>(std::lround(ctx.width * box.scale)),
                     static_cast<int>(std::lround(ctx.height * box.scale))};
  SDL_RenderCopy(out, ctx.target, nullptr, &dst);
  SDL_RenderPresent(out);
  if (!ctx.presenter) SDL_SetRenderTarget(out, ctx.target);
}

bool held() { return isHeld(); }

#ifdef __EMSCRIPTEN__
// In the browser the page owns fullscreen: the Fullscreen API on the element around the canvas,
// whose letterbox it keeps. The player may also leave it with Escape, so the page is asked.
EM_JS(int, pageIsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, pageSetFullscreen, (int on), {
  if (Module['setFullscreen']) Module['setFullscreen'](on !== 0);
});

bool fullscreen() { return pageIsFullscreen() != 0; }

void setFullscreen(bool on) {
  pageSetFullscreen(on ? 1 : 0);
  sdl::context().fullscreen = on;
}
#else
bool fullscreen() { return sdl::context().fullscreen; }

void setFullscreen(bool on) {
  auto& ctx = sdl::context();
  if (ctx.window && SDL_SetWindowFullscreen(ctx.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::trace(std::string("platform: cannot switch fullscreen (") + SDL_GetError() + ")");
    return;
  }
  ctx.fullscreen = on;
}
#endif

void windowSize(int& width, int& height) {
  const auto& ctx = sdl::context();
  width = ctx.windowWidth;
  height = ctx.windowHeight;
}

namespace sdl {
Letterbox letterbox(int outputWidth, int outputHeight) {
  const auto& ctx = context();
  Letterbox box;
  if (outputWidth <= 0 || outputHeight <= 0 || ctx.width <= 0 || ctx.height <= 0) return box;
  box.scale = std::min(static_cast<double>(outputWidth) / ctx.width, static_cast<double>(outputHeight) / ctx.height);
  box.x = (outputWidth - ctx.width * box.scale) / 2;
  box.y = (outputHeight - ctx.height * box.scale) / 2;
  return box;
}

void logicalFromWindow(int wx, int wy, int& lx, int& ly) {
  const auto& ctx = context();
  const Letterbox box = letterbox(ctx.windowWidth, ctx.windowHeight);
  // The centre of the window pixel decides which picture pixel it shows.
  lx = static_cast<int>(std::floor((wx + 0.5 - box.x) / box.scale));
  ly = static_cast<int>(std::floor((wy + 0.5 - box.y) / box.scale));
}

void windowFromLogical(int lx, int ly, int& wx, int& wy) {
  const auto& ctx = context();
  const Letterbox box = letterbox(ctx.windowWidth, ctx.windowHeight);
  wx = static_cast<int>(std::floor(box.x + (lx + 0.5) * box.scale));
  wy = static_cast<int>(std::floor(box.y + (ly + 0.5) * box.scale));
}
}  // namespace sdl

Bitmap readPicture() {
  auto& ctx = sdl::context();
  Bitmap b(ctx.width, ctx.height, Color::BLACK);
  if (!ctx.renderer) return b;
  SDL_RenderReadPixels(ctx.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), ctx.width * 4);
  // The picture is opaque; the software renderer leaves alpha as drawn.
  auto* p = b.data();
  for (int i = 0; i < ctx.width * ctx.height; ++i) p[i] |= 0xFF000000u;
  return b;
}

void setSystemCursorVisible(bool visible) {
  if (started && !sdl::context().headless) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart).count();
}

void sleepSeconds(double s) {
  if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

void runLoop(std::function<bool(bool mayWait)> pass) {
#ifdef __EMSCRIPTEN__
  static std::function<bool(bool)> browserPass;
  browserPass = std::move(pass);
  // The rate 0 is the browser's animation frame; `true` unwinds the caller without returning.
  emscripten_set_main_loop(
      [] {
        if (!browserPass(false)) emscripten_cancel_main_loop();
      },
      0, true);
#else
  while (pass(true)) {
  }
#endif
}

void setInputListener(std::function<void(const InputEvent&)> listener) {
  inputListener = std::move(listener);
}

std::string basePath() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir(base);
  SDL_free(base);
  return dir;
}

std::string prefPath(const std::string& org, const std::string& app) {
  char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!pref) return {};
  std::string dir(pref);
  SDL_free(pref);
  return dir;
}

}  // namespace flx::platform

// Declared by the asset library, which knows nothing of SDL.
std::string flx::assets::executableDir() {
  std::string dir = platform::basePath();
  if (dir.empty()) return "./";
  // One separator everywhere: Windows takes '/' as well, and asset paths are written with it.
  std::replace(dir.begin(), dir.end(), '\\', '/');
  if (dir.back() != '/') dir += '/';
  return dir;
}
