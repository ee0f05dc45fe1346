// The application's metadata, its window and the window's rendering context, fixed at build time.
#pragma once

#include <string_view>

struct ApplicationSettings final {
  ApplicationSettings() = delete;

  static constexpr std::string_view build = "1";
  static constexpr std::string_view company = "Marrowgate";
  static constexpr std::string_view file = "Quiverhold";
  static constexpr std::string_view name = "Quiverhold";
  static constexpr std::string_view version = "0.0.1";

  struct Window final {
    static constexpr std::string_view title = "Quiverhold";
    static constexpr int width = 800;
    static constexpr int height = 600;
    static constexpr int frameRate = 60;
    static constexpr bool resizable = true;
    static constexpr bool fullscreen = false;
    static constexpr bool borderless = false;
    static constexpr bool maximized = false;
    static constexpr bool minimized = false;
    static constexpr bool hidden = false;
    static constexpr bool alwaysOnTop = false;
    static constexpr bool allowHighDPI = false;
  };

  // Asked of the renderer (Main::windowConfig passes them on). SDL's 2D renderer has no depth or
  // stencil buffers and always draws 32-bit, unsmoothed: those four are recorded but have
  // nothing to switch. `background` is the colour of the bars around the letterboxed picture.
  struct Context final {
    static constexpr bool hardware = true;
    static constexpr unsigned background = 0x000000;
    static constexpr int colorDepth = 32;
    static constexpr bool depth = true;
    static constexpr bool stencil = true;
    static constexpr int antialiasing = 0;
    static constexpr bool vsync = false;
  };
};
