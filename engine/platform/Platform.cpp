// SDL start-up, the window or headless surface, the event pump and presenting the picture.
#include "engine/platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/SdlContext.h"

namespace flx::platform {
namespace sdl {
Context& context() {
  static Context c;
  return c;
}
}  // namespace sdl

namespace {
bool started = false;
std::function<void(const InputEvent&)> inputListener;
// SDL instance id -> engine pad id.
std::map<SDL_JoystickID, std::pair<SDL_GameController*, int>> controllers;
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
    default: return Key::NONE;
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

void openController(int deviceIndex) {
  // Headless runs see only the script's virtual pads, so a pad on the machine cannot change them.
  if (sdl::context().headless && !SDL_JoystickIsVirtual(deviceIndex)) return;
  if (!SDL_IsGameController(deviceIndex)) {
    log::trace(std::string("input: joystick \"") + SDL_JoystickNameForIndex(deviceIndex) +
               "\" has no game-controller mapping; ignored");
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

// Returns false for a quit request.
bool handle(const SDL_Event& ev) {
  auto& ctx = sdl::context();
  switch (ev.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) break;
      const Key k = keyFromSdl(ev.key.keysym.sym);
      if (k == Key::NONE) break;
      const bool down = ev.type == SDL_KEYDOWN;
      if (down) {
        G::keys.onKeyDown(k);
      } else {
        G::keys.onKeyUp(k);
      }
      InputEvent e;
      e.kind = down ? InputEvent::Kind::KEY_DOWN : InputEvent::Kind::KEY_UP;
      e.key = k;
      notify(e);
      break;
    }
    case SDL_MOUSEMOTION: {
      const int mx = std::clamp(ev.motion.x, 0, ctx.width - 1);
      const int my = std::clamp(ev.motion.y, 0, ctx.height - 1);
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
      G::mouse.onButton(mouseButtonOf(ev.button.button), down);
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
    case SDL_CONTROLLERDEVICEADDED: openController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(ev.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int pad = padOf(ev.cbutton.which);
      if (pad >= 0) feedButton(pad, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int pad = padOf(ev.caxis.which);
      if (pad >= 0) feedAxis(pad, ev.caxis.axis, ev.caxis.value);
      break;
    }
    default: break;
  }
  return true;
}
}  // namespace

bool init(const Config& config) {
  if (started) return true;
  auto& ctx = sdl::context();
  ctx.headless = !config.window;
  ctx.width = config.width;
  ctx.height = config.height;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest-neighbour everywhere
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (ctx.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (!ctx.headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    log::trace(std::string("platform: cannot start SDL (") + SDL_GetError() + ")");
    return false;
  }
  if (ctx.headless) {
    ctx.surface = SDL_CreateRGBSurfaceWithFormat(0, ctx.width, ctx.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ctx.renderer = ctx.surface ? SDL_CreateSoftwareRenderer(ctx.surface) : nullptr;
  } else {
    Uint32 windowFlags = SDL_WINDOW_SHOWN;
    if (config.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    ctx.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  ctx.width, ctx.height, windowFlags);
    if (ctx.window) {
      const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
      ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
      if (!ctx.renderer) ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (ctx.renderer) {
      // The picture is letterboxed into the window at any size; the logical size never changes.
      SDL_RenderSetLogicalSize(ctx.renderer, ctx.width, ctx.height);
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
  started = true;
  audio::open(config.captureAudio && ctx.headless);
  return true;
}

void shutdown() {
  auto& ctx = sdl::context();
  audio::close();
  for (auto& [instance, entry] : controllers) SDL_GameControllerClose(entry.first);
  controllers.clear();
  G::gamepads.reset();
  sdl::releaseAllTextures();
  if (ctx.target) SDL_DestroyTexture(ctx.target);
  if (ctx.renderer) SDL_DestroyRenderer(ctx.renderer);
  if (ctx.surface) SDL_FreeSurface(ctx.surface);
  if (ctx.window) SDL_DestroyWindow(ctx.window);
  ctx = sdl::Context{};
  if (SDL_WasInit(0) != 0) SDL_Quit();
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
  SDL_SetRenderTarget(ctx.renderer, nullptr);
  SDL_SetRenderDrawColor(ctx.renderer, 0, 0, 0, 255);
  SDL_RenderClear(ctx.renderer);
  SDL_RenderCopy(ctx.renderer, ctx.target, nullptr, nullptr);
  SDL_RenderPresent(ctx.renderer);
  SDL_SetRenderTarget(ctx.renderer, ctx.target);
}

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

void setInputListener(std::function<void(const InputEvent&)> listener) {
  inputListener = std::move(listener);
}

}  // namespace flx::platform
