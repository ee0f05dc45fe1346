qh_add_test(game_tests
  SOURCES
    game/ControlsTest.cpp
    game/StartupTest.cpp
    game/ToolsTest.cpp
    game/VelocityHelpersTest.cpp
  LIBS quiverhold_game)
