# flx_core: game loop, states, objects, groups, signals, log, random, math, gfx, input and the
# SDL platform. They call each other every frame, so they form one library; each folder lists
# its own sources in Sources.cmake (appending to FLX_CORE_SOURCES, the platform to
# FLX_PLATFORM_SOURCES).
set(FLX_CORE_SOURCES "")
set(FLX_PLATFORM_SOURCES "")
include(core/Sources.cmake)
include(math/Sources.cmake)
include(gfx/Sources.cmake)
include(input/Sources.cmake)
include(platform/Sources.cmake)
# The platform is the one place that sees SDL's headers: its sources compile on their own with
# SDL's include path and join flx_core; everything else links SDL without seeing it.
add_library(flx_platform OBJECT ${FLX_PLATFORM_SOURCES})
target_include_directories(flx_platform PRIVATE ${FLX_INCLUDE_ROOT})
target_link_libraries(flx_platform PRIVATE PkgConfig::SDL2 qh_warnings)
flx_add_module(core
  SOURCES ${FLX_CORE_SOURCES} $<TARGET_OBJECTS:flx_platform>
  PRIVATE $<LINK_ONLY:PkgConfig::SDL2>)
