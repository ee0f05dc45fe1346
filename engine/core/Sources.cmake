list(APPEND FLX_CORE_SOURCES
  core/Log.cpp)
