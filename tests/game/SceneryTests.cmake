# Colour strings and gradients, and the level's scenery and objective: backdrop, clouds, props,
# fires, the spawn horse, the crown and the win pointer, alone and in the real levels.
qh_add_test(engine_color_tests
  SOURCES
    engine/ColorTest.cpp
    engine/GradientTest.cpp
  LIBS flx_core)
qh_add_test(game_scenery_tests
  SOURCES
    game/BackgroundTest.cpp
    game/CloudTest.cpp
    game/CrownTest.cpp
    game/FireTest.cpp
    game/PlayStateObjectiveTest.cpp
    game/SpawnTest.cpp
    game/TreeTest.cpp
    game/WinPointerTest.cpp
  LIBS quiverhold_game)
