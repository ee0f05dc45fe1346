list(APPEND QH_GAME_SOURCES
  ui/MenuNav.cpp
  ui/PixelButton.cpp
  ui/PixelText.cpp)
