qh_add_test(game_weapons_tests
  SOURCES game/ArrowRulesTest.cpp game/ArrowTest.cpp game/ArrowUiTest.cpp game/BowTest.cpp
          game/BowVariantsTest.cpp
          game/PixelTextTest.cpp
  LIBS quiverhold_game)
