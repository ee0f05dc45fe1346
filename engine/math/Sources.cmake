list(APPEND FLX_CORE_SOURCES
  math/Random.cpp)
