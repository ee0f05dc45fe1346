qh_add_test(game_tests
  SOURCES
    game/ControlsTest.cpp
    game/StartupTest.cpp
    game/ToolsTest.cpp
    game/VelocityHelpersTest.cpp
  # The controls tests push raw SDL key events, so this test target sees SDL's headers.
  LIBS quiverhold_game PkgConfig::SDL2)
