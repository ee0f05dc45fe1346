# The engine's button, driven by real mouse events.
qh_add_test(engine_ui_tests
  SOURCES engine/ButtonTest.cpp
  LIBS flx_ui flx_core)
