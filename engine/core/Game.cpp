// The frame loop: fixed 60 Hz updates in the order of the design, switches at step 2.
#include "engine/core/Game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/RepeatedLines.h"
#include "engine/core/State.h"
#include "engine/gfx/Renderer.h"

namespace flx {
namespace detail {
extern Game* runningGame;
}  // namespace detail

namespace {
double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Game::Game(GameConfig config)
    : clock(&platform::seconds), sleep(&platform::sleepSeconds), config_(std::move(config)) {
  if (detail::runningGame) log::trace("game: a second game was started; the first is replaced");
  detail::runningGame = this;
  if (!config_.root.empty()) assets::setRoot(config_.root);
  // The window icon is an asset, so the root is settled first.
  if (!config_.platform.icon.empty()) config_.platform.icon = assets::fullPath(config_.platform.icon);
  platform::init(config_.platform);
  assets::forgetReports();  // each game reports its unreadable files afresh
  const std::uint64_t seed =
      config_.seed != 0 ? config_.seed
                        : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  G::random.setSeed(seed);
  G::camera = Camera();
  G::worldBounds = G::DEFAULT_WORLD_BOUNDS;
  G::keys.reset();
  G::mouse.reset();
  G::mouse.visible = true;
}

Game::~Game() {
  G::signals.preStateSwitch.dispatch();
  pending_.reset();
  state_.reset();
  // The switch signals stay: engine services that outlive a game (the sound front end) listen
  // there, and a later game in the same process needs them.
  G::signals.preUpdate.removeAll();
  G::signals.postUpdate.removeAll();
  G::signals.preDraw.removeAll();
  G::signals.postDraw.removeAll();
  G::mouse.unload();
  G::bitmap.clear();
  platform::shutdown();
  if (detail::runningGame == this) detail::runningGame = nullptr;
}

void Game::preload() {
  const auto entries = assets::readManifest();
  const std::size_t total = entries.size();
  std::size_t done = 0;
  // The progress bar: a frame and a fill across the middle of the picture.
  const Rect frameBox(200, 290, 400, 20);
  auto drawProgress = [&]() {
    platform::clear(0xFF000000u);
    render::fillRect(frameBox, Color(0xFF3A3A4Au));
    const double fraction = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    render::fillRect({frameBox.x + 2, frameBox.y + 2, (frameBox.width - 4) * fraction, frameBox.height - 4},
                     Color(0xFFE8C170u));
    platform::present();
  };
  drawProgress();
  // A manifest a modder has pointed at a folder of missing or broken files says so in a few
  // lines, not one per entry.
  RepeatedLines problems("problems with manifest entries");
  {
    const RepeatedLines::Gathering gathering(problems);
    for (const auto& e : entries) {
      if (e.preload) assets::preloadEntry(e);
      ++done;
      // Redraw every few files: the bar moves without costing the load its speed.
      if (done % 8 == 0 || done == total) drawProgress();
    }
  }
  problems.finish();
}

void Game::applySwitch() {
  if (!pending_) return;
  G::signals.preStateSwitch.dispatch();
  // The old state and everything it made go first, so the new state's create() sees a clean
  // engine; sounds it owned stop with it.
  state_.reset();
  // A fresh camera: the old one may follow an object that was just freed.
  G::camera = Camera();
  G::bitmap.clearUnused();
  state_ = std::move(pending_);
  // And the default world bounds, so a level's box never leaks into the next screen. Input keeps
  // its physical state.
  G::worldBounds = G::DEFAULT_WORLD_BOUNDS;
  lastSwitch_.frame = frame_;
  lastSwitch_.target = state_->className();
  ++switchCount_;
  if (onSwitch) onSwitch(lastSwitch_);
  state_->create();
  G::signals.postStateSwitch.dispatch();
}

void Game::step(bool drawFrame) {
  const double t0 = now();
  ++frame_;
  if (beforeFrame) beforeFrame(frame_);
  // 1. input
  if (!platform::pumpEvents()) quit_ = true;
  if (platform::held()) {
    // The window is away: the game stands still (its timers, tweens and sounds with it).
    updateSeconds_ = drawSeconds_ = 0;
    if (afterFrame) afterFrame(frame_);
    return;
  }
  ++updates_;
  // 2. a pending switch
  applySwitch();
  // 3. preUpdate
  G::signals.preUpdate.dispatch();
  // 4. managers
  G::signals.updateManagers.dispatch(G::elapsed);
  // 5. the state
  if (state_ && state_->exists && state_->active) state_->update(G::elapsed);
  // 6. cameras
  G::camera.update(G::elapsed);
  G::signals.postUpdate.dispatch();
  const double t1 = now();
  // 7. draw
  if (drawFrame || (mustDraw && mustDraw(frame_))) draw();
  if (state_) state_->arena().sweep();
  const double t2 = now();
  updateSeconds_ = t1 - t0;
  drawSeconds_ = t2 - t1;
  if (afterFrame) afterFrame(frame_);
}

void Game::draw() {
  render::resetCounters();
  G::signals.preDraw.dispatch();
  const Camera& cam = G::camera;
  const bool coversPicture = cam.x <= 0 && cam.y <= 0 && cam.x + cam.width >= G::width &&
                             cam.y + cam.height >= G::height && cam.bgColor.alpha() == 255;
  // One full-picture fill is a large part of an empty frame on the software renderer: when the
  // camera's opaque background covers everything, it is the clear, and it is left out altogether
  // when the first thing drawn is an opaque picture over the whole screen (a level's sky).
  if (coversPicture) {
    render::clearBeforeFirstDraw(cam.bgColor.argb);
  } else {
    platform::clear(0xFF000000u);
    cam.fillBackground();
  }
  if (state_ && state_->exists && state_->visible) state_->draw();
  G::mouse.drawCursor();
  G::signals.postDraw.dispatch();
  render::finishFrame();
  platform::present();
  ++draws_;
}

void Game::run(std::uint64_t maxFrames) {
  loop_ = Loop{clock(), 0, maxFrames};
  platform::runLoop([this](bool mayWait) { return runPass(mayWait); });
}

bool Game::runPass(bool mayWait) {
  const std::uint64_t maxFrames = loop_.maxFrames;
  if (quit_ || (maxFrames != 0 && frame_ >= maxFrames)) return false;
  double& lag = loop_.lag;
  const double current = clock();
  lag += current - loop_.previous;
  loop_.previous = current;
  if (platform::held()) {
    // One frame at a time reads the events until the window is back; the time away is not
    // owed to the game afterwards.
    step(false);
    lag = 0;
    if (mayWait) sleep(G::elapsed);
    return true;
  }
  // Fixed steps: real time only decides how many run before the next picture.
  const std::uint64_t framesLeft = maxFrames == 0 ? std::uint64_t(MAX_CATCH_UP) : maxFrames - frame_;
  const auto owed = static_cast<std::uint64_t>(std::floor(lag / G::elapsed));
  const auto updates = std::min({owed, std::uint64_t(MAX_CATCH_UP), framesLeft});
  for (std::uint64_t i = 0; i < updates && !quit_; ++i) {
    // Only the last update of the batch is drawn.
    step(i + 1 == updates);
    if (platform::held()) break;
  }
  lag -= static_cast<double>(updates) * G::elapsed;
  if (owed > updates) lag = std::fmod(lag, G::elapsed);
  if (mayWait && lag < G::elapsed) sleep(G::elapsed - lag - 0.001);
  return true;
}

}  // namespace flx

void flx::assets::preloadEntry(const Entry& entry) {
  if (entry.type == "image") {
    G::bitmap.load(entry.path);
    G::bitmap.setPersist(entry.path, true);
  } else if (entry.type == "sound" || entry.type == "music") {
    if (unreadable("sound", entry.path)) return;
    // Music keeps its file's bytes and is decoded as it plays, as the music track will ask for it.
    platform::audio::load(fullPath(entry.path), entry.path, entry.type == "music");
  } else {
    readText(entry.path);
  }
}
