# The play state and its level loading, against small fixture maps and the shipped levels.
qh_add_test(game_playstate_tests
  SOURCES game/PlayStateTest.cpp game/RestartMemoryTest.cpp game/WindowFocusTest.cpp
  LIBS quiverhold_game)
