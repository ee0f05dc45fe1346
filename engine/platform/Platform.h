// The SDL platform: window or headless surface, the frame's events, presenting and screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/gfx/Bitmap.h"
#include "engine/input/InputScript.h"

namespace flx::platform {

struct Config {
  bool window = false;  // false: SDL's dummy video driver and a software renderer over a surface
  std::string title = "Quiverhold";
  int width = 800;   // the logical picture, and the window's first size
  int height = 600;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen, letterboxed like the window
  bool borderless = false;
  bool maximized = false;
  bool minimized = false;
  bool hidden = false;
  bool alwaysOnTop = false;
  bool allowHighDPI = false;
  bool hardware = true;  // try an accelerated renderer first (SDL's software one otherwise)
  bool vsync = false;
  std::uint32_t background = 0xFF000000u;  // the letterbox bars around the picture
  bool captureAudio = false;  // headless: the mixer is paced by the frames (AudioCapture.h)
  std::string icon;           // a PNG shown as the window's icon (a full path); empty: none
  std::string windowClass;    // the window's class on X11, which desktop entries match; empty: SDL's
};

// Starts SDL video, events, game controllers (and audio through AudioDevice). Traces and returns
// false when that fails, also when a window was asked for and there is no display to put it on.
// Calling it twice without shutdown() is harmless.
bool init(const Config& config);
void shutdown();
bool running();
bool headless();

// Step 1 of a frame: ages the input edges, then reads every queued event into the input
// managers (keys, mouse, gamepads) and the window's own events (focus, size, F11 and Alt+Enter
// for fullscreen, which the game never sees). Returns false when the window was asked to close.
bool pumpEvents();

// The window has lost the focus or is minimised: the loop holds (no update, no draw), sounds
// are paused and gamepads are not read until it comes back.
bool held();
// Desktop fullscreen on or off (the picture stays letterboxed).
bool fullscreen();
void setFullscreen(bool on);
// The window's size in window coordinates (headless: the pretend window scripts resize).
void windowSize(int& width, int& height);

// Clears the logical picture to a colour (before the cameras draw).
void clear(std::uint32_t argb);
// Shows the picture (letterboxed and scaled in a window; a no-op headless).
void present();
// The logical picture as it is now (after the frame's draw, before the next clear).
Bitmap readPicture();

// Shows or hides the system's own pointer over the window (the software cursor replaces it);
// pumpEvents() keeps it hidden while G::mouse has a cursor picture.
void setSystemCursorVisible(bool visible);

// Seconds since start-up, from a high-resolution clock (only the real-time loop uses it).
double seconds();
void sleepSeconds(double s);
// Runs the game loop, one `pass` after another until a pass returns false. On the desktop the
// loop is this function's and each pass may sleep (`mayWait` true). In the browser the page owns
// the loop: one pass per animation frame, which paces it (`mayWait` false), and this function
// never returns to its caller, whose stack the browser keeps for the passes to come.
void runLoop(std::function<bool(bool mayWait)> pass);

// Called with every input event in engine terms as it is read (the recorder uses it; the frame
// field is left 0 for the caller to fill).
void setInputListener(std::function<void(const InputEvent&)> listener);

// The folder the running executable is in, with a trailing separator; empty when the system cannot
// say. Needs no init().
std::string basePath();
// The player's own writable folder for this program (SDL_GetPrefPath: on Windows
// %APPDATA%\ORG\APP\, elsewhere ~/.local/share/APP/), made if missing, with a trailing separator;
// empty when there is none. Needs no init().
std::string prefPath(const std::string& org, const std::string& app);
// The most memory the process has held so far (resident set or working set), in kilobytes.
std::size_t peakMemoryKb();
// The memory the process holds now, in KiB (0 where the system does not say).
std::size_t residentMemoryKb();

}  // namespace flx::platform
