list(APPEND QH_GAME_SOURCES
  ui/PixelText.cpp)
