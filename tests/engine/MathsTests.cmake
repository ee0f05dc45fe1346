qh_add_test(engine_maths_tests
  SOURCES engine/AngleTest.cpp engine/MathsTest.cpp engine/NumbersTest.cpp
  LIBS flx_core)
qh_add_test(engine_mp3_gapless_tests
  SOURCES engine/Mp3GaplessTest.cpp
  LIBS flx_core)
