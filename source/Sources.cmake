list(APPEND QH_GAME_SOURCES
  HelpState.cpp
  InitState.cpp
  LevelSelect.cpp
  Levels.cpp
  Main.cpp
  MapObjectTypes.cpp
  MenuState.cpp
  PlayState.cpp)
