# The player's bird: the drone out on the arrow keys with its one-arrow bow, and the follower.
qh_add_test(game_drone_tests
  SOURCES
    game/DroneTest.cpp
    game/FollowerTest.cpp
  LIBS quiverhold_game flx)
