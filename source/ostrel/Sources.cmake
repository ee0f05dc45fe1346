list(APPEND QH_GAME_SOURCES
  ostrel/Controls.cpp
  ostrel/Tools.cpp)
