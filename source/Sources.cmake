list(APPEND QH_GAME_SOURCES
  InitState.cpp
  Main.cpp
  PlayState.cpp
  TitleMenu.cpp)
