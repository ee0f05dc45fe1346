list(APPEND FLX_MATH_SOURCES
  math/Random.cpp)
list(APPEND FLX_MATH_SOURCES
  math/Maths.cpp
  math/Numbers.cpp)
