# flx_fx: particles, bars, timers, tweens and easing.
flx_add_module(fx
  SOURCES
    fx/Bar.cpp
    fx/Ease.cpp
    fx/Emitter.cpp
    fx/Managers.cpp
    fx/Particle.cpp
    fx/Timer.cpp
    fx/Tween.cpp
  PUBLIC flx_core)
