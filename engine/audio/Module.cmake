# flx_audio: sound objects and the sound front end over the platform's mixer output.
flx_add_module(audio
  SOURCES audio/Sound.cpp audio/SoundFrontEnd.cpp
  PUBLIC flx_core)
