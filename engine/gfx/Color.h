// A 32-bit ARGB colour (0xAARRGGBB) with channel helpers and the common constants.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace flx {

struct Color {
  std::uint32_t argb = 0xFFFFFFFFu;

  constexpr Color() = default;
  constexpr Color(std::uint32_t value) : argb(value) {}  // NOLINT: a colour is its number
  constexpr operator std::uint32_t() const { return argb; }

  static constexpr Color fromARGB(int a, int r, int g, int b) {
    return Color((clampByte(a) << 24) | (clampByte(r) << 16) | (clampByte(g) << 8) |
                 clampByte(b));
  }
  static constexpr Color fromRGB(int r, int g, int b, int a = 255) { return fromARGB(a, r, g, b); }
  // Channels as 0..1 fractions.
  static constexpr Color fromRGBFloat(double r, double g, double b, double a = 1) {
    return fromARGB(toByte(a), toByte(r), toByte(g), toByte(b));
  }

  constexpr int alpha() const { return static_cast<int>((argb >> 24) & 0xFF); }
  constexpr int red() const { return static_cast<int>((argb >> 16) & 0xFF); }
  constexpr int green() const { return static_cast<int>((argb >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>(argb & 0xFF); }
  constexpr double alphaFloat() const { return alpha() / 255.0; }
  constexpr Color withAlpha(int a) const {
    return Color((argb & 0x00FFFFFFu) | (clampByte(a) << 24));
  }
  constexpr Color rgb() const { return Color(argb & 0x00FFFFFFu); }

  // "0x" or "#" then six (RRGGBB, opaque) or eight (AARRGGBB) hex digits, or the name of one of
  // the constants below in any case; white space around it is ignored. Anything else: no colour.
  static std::optional<Color> fromString(std::string_view text);
  // The same hue and saturation with the HSL lightness scaled by 1 - factor (factor 0..1); the
  // alpha is kept. Opaque white darkened by 0.8 is the grey 0xFF333333.
  Color getDarkened(double factor) const;

  // Channel-wise blend: t = 0 gives a, 1 gives b.
  static constexpr Color interpolate(Color a, Color b, double t) {
    auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return fromARGB(mix(a.alpha(), b.alpha()), mix(a.red(), b.red()), mix(a.green(), b.green()),
                    mix(a.blue(), b.blue()));
  }

  static const Color TRANSPARENT;
  static const Color WHITE;
  static const Color BLACK;
  static const Color GRAY;
  static const Color RED;
  static const Color GREEN;
  static const Color BLUE;
  static const Color YELLOW;
  static const Color CYAN;
  static const Color MAGENTA;
  static const Color ORANGE;

 private:
  static constexpr std::uint32_t clampByte(int v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
  }
  static constexpr int toByte(double f) {
    return static_cast<int>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5);
  }
};

inline constexpr Color Color::TRANSPARENT{0x00000000u};
inline constexpr Color Color::WHITE{0xFFFFFFFFu};
inline constexpr Color Color::BLACK{0xFF000000u};
inline constexpr Color Color::GRAY{0xFF808080u};
inline constexpr Color Color::RED{0xFFFF0000u};
inline constexpr Color Color::GREEN{0xFF008000u};
inline constexpr Color Color::BLUE{0xFF0000FFu};
inline constexpr Color Color::YELLOW{0xFFFFFF00u};
inline constexpr Color Color::CYAN{0xFF00FFFFu};
inline constexpr Color Color::MAGENTA{0xFFFF00FFu};
inline constexpr Color Color::ORANGE{0xFFFFA500u};

}  // namespace flx
