list(APPEND FLX_GFX_SOURCES
  gfx/Animation.cpp
  gfx/Bitmap.cpp
  gfx/BitmapCache.cpp
  gfx/Camera.cpp
  gfx/CameraFollow.cpp
  gfx/Color.cpp
  gfx/Gradient.cpp)
