// Colour names and strings, and the lightness change through HSL.
#include "engine/gfx/Color.h"

#include <cctype>
#include <cmath>

namespace flx {

namespace {

// Turns text into colours and darkens colours. fromString() trims the text, then reads it either
// as hex digits after a prefix or as a name looked up in a fixed table. getDarkened() goes from
// RGB to hue, saturation and lightness, lowers the lightness and rebuilds each channel with
// hueChannel().
struct NamedColor {
  std::string_view name;
  Color color;
};

// A constant added to Color is found by name only once it is listed here too.
const NamedColor NAMES[] = {
    {"TRANSPARENT", Color::TRANSPARENT}, {"WHITE", Color::WHITE}, {"BLACK", Color::BLACK},
    {"GRAY", Color::GRAY},               {"RED", Color::RED},     {"GREEN", Color::GREEN},
    {"BLUE", Color::BLUE},               {"YELLOW", Color::YELLOW}, {"CYAN", Color::CYAN},
    {"MAGENTA", Color::MAGENTA},         {"ORANGE", Color::ORANGE},
};

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: toupper() is undefined for negative values other than EOF, which a plain
    // char can hold.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of an HSL colour, as the usual piecewise hue ramp.
double hueChannel(double p, double q, double t) {
  // Callers pass the hue shifted by a third either way, so one wrap is enough: -1/3 becomes 2/3.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

}  // namespace

std::optional<Color> Color::fromString(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);

  std::string_view digits;
  // A bare "0x" fails the length test, falls through to the names and matches none.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    digits = text.substr(2);
  } else if (!text.empty() && text[0] == '#') {
    digits = text.substr(1);
  } else {
    for (const NamedColor& n : NAMES) {
      if (sameLetters(n.name, text)) return n.color;
    }
    return std::nullopt;
  }
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    // Each digit pushes the earlier ones up four bits; at most eight digits fill the 32 bits
    // exactly.
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  if (digits.size() == 6) value |= 0xFF000000u;
  return Color(value);
}

Color Color::getDarkened(double factor) const {
  factor = std::clamp(factor, 0.0, 1.0);
  const double r = red() / 255.0;
  const double g = green() / 255.0;
  const double b = blue() / 255.0;
  const double hi = std::max({r, g, b});
  const double lo = std::min({r, g, b});
  const double lightness = (hi + lo) / 2;
  double hue = 0;
  double saturation = 0;
  const double spread = hi - lo;
  if (spread > 0) {
    // Neither divisor can be zero here: a positive spread means hi is above 0 and lo below 1.
    saturation = lightness > 0.5 ? spread / (2 - hi - lo) : spread / (hi + lo);
    if (hi == r) {
      // Hue is counted in sixths of the circle, 0 to 6. Reds leaning to blue would come out
      // negative, so they get a full turn: 0xFFFF0080 gives about -0.5 + 6 = 5.5.
      hue = (g - b) / spread + (g < b ? 6 : 0);
    } else if (hi == g) {
      hue = (b - r) / spread + 2;
    } else {
      hue = (r - g) / spread + 4;
    }
    hue /= 6;
  }

  // Opaque red darkened by 0.5: lightness falls from 0.5 to 0.25, saturation stays 1, so q = 0.5
  // and p = 0. The red channel takes q, the others p, giving 0xFF800000.
  const double l = lightness * (1 - factor);
  if (saturation == 0) return fromRGBFloat(l, l, l, alphaFloat());
  const double q = l < 0.5 ? l * (1 + saturation) : l + saturation - l * saturation;
  const double p = 2 * l - q;
  return fromRGBFloat(hueChannel(p, q, hue + 1.0 / 3), hueChannel(p, q, hue), hueChannel(p, q, hue - 1.0 / 3),
                      alphaFloat());
}

}  // namespace flx
