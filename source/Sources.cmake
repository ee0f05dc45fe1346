list(APPEND QH_GAME_SOURCES
  HelpState.cpp
  InitState.cpp
  LevelSelect.cpp
  Main.cpp
  MenuState.cpp
  PlayState.cpp)
