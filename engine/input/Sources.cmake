list(APPEND FLX_INPUT_SOURCES
  input/Gamepad.cpp
  input/GamepadInputID.cpp
  input/GamepadManager.cpp
  input/InputScript.cpp
  input/Key.cpp
  input/Keyboard.cpp
  input/Mouse.cpp)
