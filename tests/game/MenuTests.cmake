# The menus: pixel buttons, focus navigation, the title, level select and help screens.
qh_add_test(game_menu_tests
  SOURCES
    game/HelpStateTest.cpp
    game/LevelSelectTest.cpp
    game/MenuNavTest.cpp
    game/MenuStateTest.cpp
    game/PixelButtonTest.cpp
  LIBS quiverhold_game)
