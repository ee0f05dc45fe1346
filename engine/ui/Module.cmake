# flx_ui: the clickable button with a caption.
flx_add_module(ui
  SOURCES ui/ButtonBase.cpp ui/ButtonEvent.cpp
  DEPENDS flx_core flx_text flx_audio)
