// The SDL platform: window or headless surface, the frame's events, presenting and screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/gfx/Bitmap.h"
#include "engine/input/InputScript.h"

namespace flx::platform {

struct Config {
  bool window = false;  // false: SDL's dummy video driver and a software renderer over a surface
  std::string title = "Quiverhold";
  int width = 800;   // the logical picture
  int height = 600;
  bool resizable = true;
  bool vsync = false;
  bool captureAudio = false;  // headless: the mixer is paced by the frames (AudioCapture.h)
};

// Starts SDL video, events, game controllers (and audio through AudioDevice). Traces and returns
// false when that fails. Calling it twice without shutdown() is harmless.
bool init(const Config& config);
void shutdown();
bool running();
bool headless();

// Step 1 of a frame: ages the input edges, then reads every queued event into the input
// managers (keys, mouse, gamepads). Returns false when the window was asked to close.
bool pumpEvents();

// Clears the logical picture to a colour (before the cameras draw).
void clear(std::uint32_t argb);
// Shows the picture (letterboxed and scaled in a window; a no-op headless).
void present();
// The logical picture as it is now (after the frame's draw, before the next clear).
Bitmap readPicture();

// Shows or hides the system's own pointer over the window (the software cursor replaces it).
void setSystemCursorVisible(bool visible);

// Seconds since start-up, from a high-resolution clock (only the real-time loop uses it).
double seconds();
void sleepSeconds(double s);

// Called with every input event in engine terms as it is read (the recorder uses it; the frame
// field is left 0 for the caller to fill).
void setInputListener(std::function<void(const InputEvent&)> listener);

}  // namespace flx::platform
