# flx_ui: the clickable button with a caption.
flx_add_module(ui
  SOURCES ui/ButtonBase.cpp ui/ButtonEvent.cpp
  PUBLIC flx_core
  PRIVATE flx_text flx_audio)
