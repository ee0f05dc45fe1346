list(APPEND FLX_CORE_SOURCES
  math/Random.cpp)
list(APPEND FLX_CORE_SOURCES
  math/Maths.cpp
  math/Numbers.cpp)
