// Drawing speed: the engine's sprite frame against a bare SDL program drawing the same quads in
// the same run, frame by frame, on the software renderer; and a draw-heavy frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/core/State.h"
#include "engine/gfx/Renderer.h"

namespace {
enum Kind { PLAIN, MIRRORED, ROTATED, ALPHA, TINTED };
constexpr double ANGLE = 30;
constexpr double ALPHA_VALUE = 0.5;
const flx::Color TINT = flx::Color::fromRGB(255, 160, 96);

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sprite i of a crowd: where it stands (screen pixels).
int spriteX(int i) { return (i * 37) % 784; }
int spriteY(int i) { return (i * 53) % 584; }

// An opaque 16 x 16 picture with a pattern, so a wrong mirror or turn would show.
flx::Bitmap picture() {
  flx::Bitmap b(16, 16, flx::Color::fromRGB(40, 80, 200));
  b.fillRect({0, 0, 8, 4}, flx::Color::fromRGB(230, 200, 40));
  b.fillRect({12, 10, 4, 6}, flx::Color::fromRGB(200, 30, 30));
  return b;
}

class Crowd final : public flx::State {
 public:
  Crowd(int count, Kind kind) : count_(count), kind_(kind) {}
  void create() override {
    auto sheet = std::make_shared<flx::Bitmap>(picture());
    for (int i = 0; i < count_; ++i) {
      auto* s = flx::make<flx::Sprite>(spriteX(i), spriteY(i));
      s->loadBitmap(sheet);
      s->moves = false;
      if (kind_ == MIRRORED) s->flipX = true;
      if (kind_ == ROTATED) s->angle = ANGLE;
      if (kind_ == ALPHA) s->alpha = ALPHA_VALUE;
      if (kind_ == TINTED) s->color = TINT;
      add(s);
    }
  }

 private:
  int count_;
  Kind kind_;
};

// The same quads through SDL alone: its own 800 x 600 surface and software renderer, one texture,
// the modulation set once, one call per sprite.
class RawScene {
 public:
  RawScene(int count, Kind kind) : count_(count), kind_(kind) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    const flx::Bitmap b = picture();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(texture_, nullptr, b.data(), 16 * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    if (kind == ALPHA) SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(ALPHA_VALUE * 255 + 0.5));
    if (kind == TINTED) SDL_SetTextureColorMod(texture_, 255, 160, 96);
  }
  ~RawScene() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;

  void frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect src{0, 0, 16, 16};
    const SDL_FPoint centre{8, 8};
    for (int i = 0; i < count_; ++i) {
      const SDL_FRect dst{static_cast<float>(spriteX(i)), static_cast<float>(spriteY(i)), 16, 16};
      if (kind_ == MIRRORED) {
        SDL_RenderCopyExF(renderer_, texture_, &src, &dst, 0, &centre, SDL_FLIP_HORIZONTAL);
      } else if (kind_ == ROTATED) {
        SDL_RenderCopyExF(renderer_, texture_, &src, &dst, ANGLE, &centre, SDL_FLIP_NONE);
      } else {
        SDL_RenderCopyF(renderer_, texture_, &src, &dst);
      }
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  int count_;
  Kind kind_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One iteration: an engine frame and a raw frame, alternating which goes first so neither always
// meets a warm cache. Counters: each side's median draw per frame and their ratio.
void BM_EngineVsRawSdl(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  flx::GameConfig config;
  config.seed = 1;
  config.preload = false;
  flx::Game game(config);
  flx::G::switchState(std::make_unique<Crowd>(count, kind));
  game.step();
  RawScene raw(count, kind);
  raw.frame();
  std::vector<double> engine;
  std::vector<double> bare;
  bool engineFirst = true;
  for (auto _ : state) {
    if (engineFirst) game.step();
    const double t0 = seconds();
    raw.frame();
    bare.push_back(seconds() - t0);
    if (!engineFirst) game.step();
    engine.push_back(game.lastDrawSeconds());
    engineFirst = !engineFirst;
  }
  const double e = median(engine);
  const double r = median(bare);
  state.counters["engine_ms"] = e * 1e3;
  state.counters["raw_ms"] = r * 1e3;
  state.counters["ratio"] = r > 0 ? e / r : 0;
}
void DrawCases(benchmark::internal::Benchmark* b) {
  for (int count : {1000, 10000}) {
    for (int kind = PLAIN; kind <= TINTED; ++kind) b->Args({count, kind});
  }
}
BENCHMARK(BM_EngineVsRawSdl)->Apply(DrawCases)->ArgNames({"sprites", "kind"})->Unit(benchmark::kMillisecond);
}  // namespace
