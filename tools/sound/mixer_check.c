/* Loads every sound the way the game's mixer will and prints what it decoded, one line per file.
 *
 * Build and run (make_sounds.py does both):
 *   cc mixer_check.c $(pkg-config --cflags --libs SDL2_mixer sdl2) -lm -o mixer_check
 *   SDL_AUDIODRIVER=dummy ./mixer_check assets/sounds/*.wav assets/sounds/*.mp3
 * Output per file: "ok PATH frames=N peak=P rms=R seam=S step=T music=yes|no"; seam is the jump from
 * the last sample back to the first (what a loop would hear), step the largest jump inside the sound.
 * Exit status 1 if any file fails to load as a chunk or as music.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 2;
  }
  Mix_Init(MIX_INIT_MP3);
  /* Mono 16-bit at the files' own rate, so the decoded chunk is the file's samples one for one. */
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError());
    return 2;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  printf("mixer %d Hz, %d channel(s), format 0x%04x\n", freq, channels, format);
  if (format != AUDIO_S16SYS || channels != 1) {
    fprintf(stderr, "mixer did not open as mono 16-bit\n");
    return 2;
  }
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    Mix_Chunk* chunk = Mix_LoadWAV(argv[i]);
    if (!chunk) {
      printf("FAIL %s chunk: %s\n", argv[i], Mix_GetError());
      ++failures;
      continue;
    }
    const Sint16* s = (const Sint16*)chunk->abuf;
    const Uint32 frames = chunk->alen / 2;
    double sum = 0.0;
    int peak = 0, step = 0;
    for (Uint32 k = 0; k < frames; ++k) {
      const int v = abs((int)s[k]);
      if (v > peak) peak = v;
      sum += (double)s[k] * s[k];
      if (k > 0 && abs(s[k] - s[k - 1]) > step) step = abs(s[k] - s[k - 1]);
    }
    const int seam = frames ? abs(s[0] - s[frames - 1]) : 0;
    Mix_Music* music = Mix_LoadMUS(argv[i]);
    printf("ok %s frames=%u peak=%.4f rms=%.4f seam=%.4f step=%.4f music=%s\n", argv[i], frames,
           peak / 32768.0, frames ? sqrt(sum / frames) / 32768.0 : 0.0, seam / 32768.0, step / 32768.0,
           music ? "yes" : "no");
    if (!music) ++failures;
    Mix_FreeMusic(music);
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
  return failures ? 1 : 0;
}
