list(APPEND QH_GAME_SOURCES
  helpers/VelocityHelpers.cpp)
