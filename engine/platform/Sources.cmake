list(APPEND FLX_PLATFORM_SOURCES
  platform/AudioCapture.cpp
  platform/AudioDevice.cpp
  platform/ImageFile.cpp
  platform/Platform.cpp
  platform/RendererDevice.cpp
  platform/ScriptPlayer.cpp
  platform/SdlRender.cpp
  platform/SoftBlit.cpp)
list(APPEND FLX_PLATFORM_SOURCES
  platform/LogFile.cpp
  platform/SoftwareRasteriser.cpp
  platform/ProcessInfo.cpp)
list(APPEND FLX_PLATFORM_SOURCES
  platform/Mp3Gapless.cpp
  platform/SoundFileCheck.cpp)
# Whole files and UTF-8 paths in the system's form: they know nothing of the engine, so they are a
# module of their own at the very bottom, which every module reading files uses.
set(FLX_FILES_HEADERS platform/Files.h platform/NativePath.h)
list(APPEND FLX_FILES_SOURCES
  platform/Files.cpp
  platform/NativePath.cpp)
