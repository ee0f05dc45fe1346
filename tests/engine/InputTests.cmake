qh_add_test(engine_input_tests
  SOURCES
    engine/GamepadTest.cpp
    engine/InputScriptTest.cpp
    engine/KeyboardTest.cpp
    engine/MouseTest.cpp
    engine/DesktopEdgesTest.cpp
  # The desktop edge cases push real SDL events, so this one test target sees SDL's headers.
  LIBS flx_core PkgConfig::SDL2)
