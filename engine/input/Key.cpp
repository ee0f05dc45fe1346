// Names of the key codes, as input scripts write them.
#include "engine/input/Key.h"

#include <array>
#include <utility>

namespace flx {
namespace {
// Maps key names to key codes and back. Letters are computed from their position in the alphabet,
// and the other named keys come from a scanned table. Names are case-sensitive and digits are
// spelled out, so "ONE" is known but "1" and "a" are not. NONE and ANY have no name in either
// direction.
struct NamedKey {
  std::string_view name;
  Key key;
};
constexpr NamedKey kNamed[] = {
    {"BACKSPACE", Key::BACKSPACE}, {"TAB", Key::TAB},       {"ENTER", Key::ENTER},
    {"SHIFT", Key::SHIFT},         {"CONTROL", Key::CONTROL}, {"ALT", Key::ALT},
    {"CAPSLOCK", Key::CAPSLOCK},   {"ESCAPE", Key::ESCAPE}, {"SPACE", Key::SPACE},
    {"PAGEUP", Key::PAGEUP},       {"PAGEDOWN", Key::PAGEDOWN}, {"END", Key::END},
    {"HOME", Key::HOME},           {"LEFT", Key::LEFT},     {"UP", Key::UP},
    {"RIGHT", Key::RIGHT},         {"DOWN", Key::DOWN},     {"INSERT", Key::INSERT},
    {"DELETE", Key::DELETE},       {"ZERO", Key::ZERO},     {"ONE", Key::ONE},
    {"TWO", Key::TWO},             {"THREE", Key::THREE},   {"FOUR", Key::FOUR},
    {"FIVE", Key::FIVE},           {"SIX", Key::SIX},       {"SEVEN", Key::SEVEN},
    {"EIGHT", Key::EIGHT},         {"NINE", Key::NINE},     {"MINUS", Key::MINUS},
    {"PLUS", Key::PLUS},           {"COMMA", Key::COMMA},   {"PERIOD", Key::PERIOD},
    {"SLASH", Key::SLASH},         {"F1", Key::F1},         {"F2", Key::F2},
    {"F3", Key::F3},               {"F4", Key::F4},         {"F5", Key::F5},
    {"F6", Key::F6},               {"F7", Key::F7},         {"F8", Key::F8},
    {"F9", Key::F9},               {"F10", Key::F10},       {"F11", Key::F11},
    {"F12", Key::F12},
};
// keyName returns a view, so each letter needs storage that outlives the call; a string built
// there would leave the view dangling.
constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    // Relies on Key::A to Key::Z being consecutive: "D" is 65 + 3 = 68.
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  }
  for (const auto& n : kNamed) {
    if (n.name == name) return n.key;
  }
  return std::nullopt;
}

std::string_view keyName(Key key) {
  const int code = static_cast<int>(key);
  if (code >= static_cast<int>(Key::A) && code <= static_cast<int>(Key::Z)) {
    // The same step backwards: code 68 gives index 3, "D". The range test above keeps the index
    // within 0..25.
    return kLetters[code - static_cast<int>(Key::A)];
  }
  for (const auto& n : kNamed) {
    if (n.key == key) return n.name;
  }
  return {};
}

}  // namespace flx
