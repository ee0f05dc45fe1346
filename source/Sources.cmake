list(APPEND QH_GAME_SOURCES
  BootState.cpp
  InitState.cpp
  Main.cpp)
