# core/ holds the files of three modules: the base (objects, groups, states, signals, the log,
# assets and the flx::G values every module reads), the sprite (part of gfx) and, on top, the
# game loop with flx::G's facade. A new file here joins one of the lists, or no module sees it.
set(FLX_BASE_HEADERS
  core/Arena.h
  core/Assets.h
  core/Basic.h
  core/Globals.h
  core/Group.h
  core/Log.h
  core/Make.h
  core/Object.h
  core/RepeatedLines.h
  core/Signal.h
  core/State.h
  core/TypedGroup.h)
set(FLX_BASE_SOURCES
  core/Arena.cpp
  core/Assets.cpp
  core/Basic.cpp
  core/Group.cpp
  core/Log.cpp
  core/Object.cpp
  core/RepeatedLines.cpp
  core/State.cpp)
set(FLX_SPRITE_HEADERS core/Sprite.h)
set(FLX_SPRITE_SOURCES core/Sprite.cpp)
set(FLX_LOOP_HEADERS core/G.h core/Game.h)
set(FLX_LOOP_SOURCES core/G.cpp core/Game.cpp)
