# audio: sound objects and the sound front end over the mixer output the platform provides
# (audio/AudioDevice.h).
flx_module(audio OWNS audio USES math base
  SOURCES audio/Sound.cpp audio/SoundFrontEnd.cpp)
