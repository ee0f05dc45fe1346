qh_add_test(engine_input_tests
  SOURCES
    engine/GamepadTest.cpp
    engine/InputScriptTest.cpp
    engine/KeyboardTest.cpp
    engine/MouseTest.cpp
    engine/DesktopEdgesTest.cpp
  LIBS flx_core)
