# text: the built-in pixel font and bitmap text.
flx_module(text OWNS text USES math base gfx
  SOURCES text/BitmapFont.cpp text/BitmapText.cpp)
