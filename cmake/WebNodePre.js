// The runner under Node, which has neither the browser's navigator (before Node 21) nor its audio.
// The gamepad code asks navigator for pads: an empty one answers that there are none (the runner's
// own pads are SDL's virtual ones).
if (typeof navigator === 'undefined') globalThis.navigator = {};
// SDL's dummy audio driver needs a thread, which this build has not: the runner's device is a
// silent audio context instead, at the desktop's rate, that takes the mixer's output and never
// plays it, as the dummy driver does on the desktop. The environment's variable wins over the
// platform's request for the dummy driver.
if (typeof AudioContext === 'undefined') {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.destination = {};
      this.currentTime = 0;
    }
    createScriptProcessor() {
      return { connect() {}, disconnect() {}, onaudioprocess: null };
    }
    resume() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
  // SDL hands the context to the page's wait for a first key or click; here there is no page.
  if (typeof document === 'undefined') {
    globalThis.document = { getElementById() { return null; }, addEventListener() {}, removeEventListener() {} };
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], () => { ENV['SDL_AUDIODRIVER'] = 'emscripten'; });
}
