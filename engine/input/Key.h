// Keyboard key codes: the classic browser key codes, with the names the game uses.
#pragma once

#include <optional>
#include <string_view>

namespace flx {

enum class Key : int {
  NONE = -1,
  ANY = -2,  // matches every key in the checks
  BACKSPACE = 8,
  TAB = 9,
  ENTER = 13,
  SHIFT = 16,
  CONTROL = 17,
  ALT = 18,
  CAPSLOCK = 20,
  ESCAPE = 27,
  SPACE = 32,
  PAGEUP = 33,
  PAGEDOWN = 34,
  END = 35,
  HOME = 36,
  LEFT = 37,
  UP = 38,
  RIGHT = 39,
  DOWN = 40,
  INSERT = 45,
  DELETE = 46,
  ZERO = 48,
  ONE = 49,
  TWO = 50,
  THREE = 51,
  FOUR = 52,
  FIVE = 53,
  SIX = 54,
  SEVEN = 55,
  EIGHT = 56,
  NINE = 57,
  A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  MINUS = 189,
  PLUS = 187,
  COMMA = 188,
  PERIOD = 190,
  SLASH = 191,
};

// The highest key code + 1 (the size of per-key tables).
inline constexpr int KEY_CODE_LIMIT = 256;

// "A", "SPACE", "ONE", ... (the names input scripts use); nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
// The name of a key ("" for one without a name).
std::string_view keyName(Key key);

}  // namespace flx
