qh_add_test(engine_core_tests
  SOURCES
    engine/AnimationTest.cpp
    engine/AssetsTest.cpp
    engine/BitmapTest.cpp
    engine/FilesTest.cpp
    engine/GroupTest.cpp
    engine/LogFileTest.cpp
    engine/LogTest.cpp
    engine/ObjectTest.cpp
    engine/RandomTest.cpp
    engine/RendererTest.cpp
    engine/SoftwareRasteriserTest.cpp
    engine/SignalTest.cpp
    engine/SpriteTest.cpp
    engine/StateTest.cpp
  LIBS flx_core)
qh_add_test(engine_audio_tests
  SOURCES engine/SoundTest.cpp engine/SoundFileTest.cpp
  LIBS flx_audio flx_core)
