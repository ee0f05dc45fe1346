# flx_core: game loop, states, objects, groups, signals, log, random, math, gfx, input and the
# SDL platform. They call each other every frame, so they form one library; each folder lists
# its own sources in Sources.cmake (appending to FLX_CORE_SOURCES).
set(FLX_CORE_SOURCES "")
include(core/Sources.cmake)
include(math/Sources.cmake OPTIONAL)
include(gfx/Sources.cmake OPTIONAL)
include(input/Sources.cmake OPTIONAL)
include(platform/Sources.cmake OPTIONAL)
flx_add_module(core
  SOURCES ${FLX_CORE_SOURCES}
  DEPENDS PkgConfig::SDL2)
