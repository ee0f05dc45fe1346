list(APPEND FLX_PLATFORM_SOURCES
  platform/AudioCapture.cpp
  platform/AudioDevice.cpp
  platform/ImageFile.cpp
  platform/Platform.cpp
  platform/ScriptPlayer.cpp
  platform/SdlRender.cpp
  platform/SoftBlit.cpp)
list(APPEND FLX_PLATFORM_SOURCES
  platform/ProcessInfo.cpp)
list(APPEND FLX_PLATFORM_SOURCES
  platform/Mp3Gapless.cpp)
