qh_add_test(engine_fx_tests
  SOURCES
    engine/BarTest.cpp
    engine/EmitterTest.cpp
    engine/TimerTest.cpp
    engine/TweenTest.cpp
  LIBS flx_fx flx_core)
