/* Loads every sound the way the game's mixer will and prints what it decoded, one line per file.
 *
 * Build and run (make_sounds.py does both):
 *   cc mixer_check.c $(pkg-config --cflags --libs SDL2_mixer sdl2) -lm -o mixer_check
 *   SDL_AUDIODRIVER=dummy ./mixer_check assets/sounds/arrow_fly.wav assets/sounds/menu.mp3 ...
 * Output per file: "ok PATH frames=N peak=P rms=R seam=S step=T music=yes|no"; seam is the jump from
 * the last sample back to the first (what a loop would hear), step the largest jump inside the sound.
 * Exit status 1 if any file fails to load as a chunk or as music.
 *
 *   SDL_AUDIODRIVER=dummy ./mixer_check --loop assets/sounds/menu.mp3 START CAPTURE
 * plays the file as looping music from START seconds, records the mixer's output for CAPTURE
 * seconds (in real time) and compares it with the decoded file repeated end to start: a gap or a
 * jump at the loop point shows as "loop PATH ... worst=W at=T", W in full scale, T in seconds of the file.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Sint16* captured = NULL;
static size_t capturedLen = 0, capturedCap = 0;

/* Runs on the audio thread; the main thread reads the buffer only after closing the device. */
static void record(void* udata, Uint8* stream, int len) {
  (void)udata;
  const size_t n = (size_t)len / 2;
  if (capturedLen + n > capturedCap) return;
  memcpy(captured + capturedLen, stream, n * 2);
  capturedLen += n;
}

static int checkLoop(const char* path, double start, double capture) {
  Mix_Chunk* chunk = Mix_LoadWAV(path);
  Mix_Music* music = Mix_LoadMUS(path);
  if (!chunk || !music) {
    printf("FAIL %s loop: %s\n", path, Mix_GetError());
    return 1;
  }
  const Sint16* ref = (const Sint16*)chunk->abuf;
  const long n = (long)(chunk->alen / 2);
  capturedCap = (size_t)((capture + 1.0) * 44100);
  captured = calloc(capturedCap, 2);
  Mix_SetPostMix(record, NULL);
  Mix_PlayMusic(music, -1);
  Mix_SetMusicPosition(start);
  SDL_Delay((Uint32)(capture * 1000));
  Mix_HaltMusic();
  Mix_SetPostMix(NULL, NULL);
  SDL_LockAudio();
  SDL_UnlockAudio();
  /* Find where in the file the recording begins: the offset that matches the first 20 ms best. */
  const long probe = 882, skip = 4096;
  long best = -1;
  double bestErr = 1e300;
  const long from = (long)(start * 44100) - 44100, to = (long)(start * 44100) + 44100;
  if ((long)capturedLen < skip + probe) {
    printf("FAIL %s loop: only %zu samples recorded\n", path, capturedLen);
    return 1;
  }
  for (long off = from < 0 ? 0 : from; off < to && off < n; ++off) {
    double err = 0.0;
    for (long k = 0; k < probe && err < bestErr; ++k) {
      const double d = captured[skip + k] - ref[(off + k) % n];
      err += d * d;
    }
    if (err < bestErr) {
      bestErr = err;
      best = off;
    }
  }
  double worst = 0.0;
  long worstAt = 0;
  for (long k = skip; k < (long)capturedLen; ++k) {
    const double d = fabs((double)captured[k] - ref[(best + k - skip) % n]) / 32768.0;
    if (d > worst) {
      worst = d;
      worstAt = (best + k - skip) % n;
    }
  }
  const double crossed = (double)(best + (long)capturedLen - skip) / n;
  printf("loop %s recorded=%.2fs from=%.2fs passes_loop_point=%s worst=%.4f at=%.3f\n", path,
         capturedLen / 44100.0, best / 44100.0, crossed >= 1.0 ? "yes" : "no", worst, worstAt / 44100.0);
  free(captured);
  Mix_FreeMusic(music);
  Mix_FreeChunk(chunk);
  return crossed >= 1.0 ? 0 : 1;
}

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
  if (argc == 5 && strcmp(argv[1], "--loop") == 0) {
    failures = checkLoop(argv[2], atof(argv[3]), atof(argv[4]));
    Mix_CloseAudio();
    SDL_Quit();
    return failures;
  }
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
