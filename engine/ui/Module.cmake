# ui: the clickable button with a caption and a sound.
flx_module(ui OWNS ui USES math base gfx input audio
  SOURCES ui/ButtonBase.cpp ui/ButtonEvent.cpp)
