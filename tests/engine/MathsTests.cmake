qh_add_test(engine_maths_tests
  SOURCES engine/MathsTest.cpp
  LIBS flx_core)
