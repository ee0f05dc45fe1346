qh_add_test(engine_core_tests
  SOURCES engine/LogTest.cpp
  LIBS flx_core)
