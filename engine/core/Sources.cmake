list(APPEND FLX_CORE_SOURCES
  core/Arena.cpp
  core/Assets.cpp
  core/Basic.cpp
  core/G.cpp
  core/Game.cpp
  core/Group.cpp
  core/Log.cpp
  core/Object.cpp
  core/RepeatedLines.cpp
  core/Sprite.cpp
  core/State.cpp)
