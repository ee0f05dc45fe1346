qh_add_test(engine_sound_proximity_tests
  SOURCES engine/SoundProximityTest.cpp
  LIBS flx_audio)
