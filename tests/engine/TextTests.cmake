qh_add_test(engine_text_tests
  SOURCES engine/TextTest.cpp
  LIBS flx_text)
