# fx: particles, bars, timers, tweens and easing.
flx_module(fx OWNS fx USES math base gfx
  SOURCES
    fx/Bar.cpp
    fx/Ease.cpp
    fx/Emitter.cpp
    fx/Managers.cpp
    fx/Particle.cpp
    fx/Timer.cpp
    fx/Tween.cpp)
