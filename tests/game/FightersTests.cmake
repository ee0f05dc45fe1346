qh_add_test(game_fighters_tests
  SOURCES
    game/CharacterTest.cpp
    game/DoorTest.cpp
    game/PlayStateFighterRulesTest.cpp
    game/PlayerTest.cpp
    game/SwordTest.cpp
  LIBS quiverhold_game flx)
