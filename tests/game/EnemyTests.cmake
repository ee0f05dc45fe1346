qh_add_test(game_enemy_tests
  SOURCES
    game/EnemyArcherTest.cpp
    game/EnemySwordTest.cpp
    game/EnemyTest.cpp
    game/PlayStateEnemiesTest.cpp
  LIBS quiverhold_game flx)
