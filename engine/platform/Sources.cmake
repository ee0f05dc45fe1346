list(APPEND FLX_PLATFORM_SOURCES
  platform/AudioDevice.cpp
  platform/ImageFile.cpp
  platform/Platform.cpp
  platform/ScriptPlayer.cpp
  platform/SdlRender.cpp)
