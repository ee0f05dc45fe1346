# flx_text: the built-in pixel font and bitmap text.
flx_add_module(text
  SOURCES text/BitmapFont.cpp text/BitmapText.cpp
  PUBLIC flx_core)
