list(APPEND FLX_PLATFORM_SOURCES
  platform/AudioCapture.cpp
  platform/AudioDevice.cpp
  platform/ImageFile.cpp
  platform/Platform.cpp
  platform/ScriptPlayer.cpp
  platform/SdlRender.cpp)
