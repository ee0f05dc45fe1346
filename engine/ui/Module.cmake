# flx_ui: the clickable button with a caption.
flx_add_module(ui
  SOURCES ui/Button.cpp
  DEPENDS flx_core flx_text flx_audio)
