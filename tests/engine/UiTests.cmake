# The engine's button, driven by real mouse events.
qh_add_test(engine_ui_tests
  SOURCES engine/TypedButtonTest.cpp
  LIBS flx_ui flx_core)
