// Plays the browser build's page in headless Chromium, as a player meets it: the title is drawn,
// Enter leads through the level select into level 1, holding D moves Jim, F11 goes fullscreen, a
// hidden tab holds the game, and the console shows no error. Prints the page's figures.
// Usage: node page-test.mjs STAGE_DIR SHOT_DIR
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [stageArg, shotDir] = process.argv.slice(2);
if (!stageArg || !shotDir) {
  console.error('usage: node page-test.mjs STAGE_DIR SHOT_DIR');
  process.exit(2);
}
const stageDir = path.resolve(stageArg);

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}`);
  }
}

// A static server on the loopback only; every request that finds nothing is kept as an error.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const missing = [];
const server = createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  const file = path.join(stageDir, name === '/' ? 'index.html' : path.normalize(name));
  try {
    if (!file.startsWith(stageDir + path.sep) || !statSync(file).isFile()) throw new Error('not a file');
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  } catch {
    missing.push(name);
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Debian's chromium, found on PATH as a player's own browser would be.
function onPath(program) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, program);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}
const chromium = onPath('chromium') || onPath('chromium-browser');
if (!chromium) {
  console.error('page test: no chromium on PATH');
  process.exit(1);
}

const profile = mkdtempSync(path.join(tmpdir(), 'quiverhold-chromium-'));
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`,
              // Desktop Chromium's own rule: sound starts only after a key or click on the page.
              '--autoplay-policy=document-user-activation-required'];
// Chromium will not start as root inside its sandbox; players are not root.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                         defaultViewport: { width: 1000, height: 640 } });
const errors = [];
try {
  const page = await browser.newPage();
  // The page's own reports (lines starting "qh: ", from the hooks below) as they come.
  const reports = [];
  let reported = () => {};
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
    if (m.text().startsWith('qh: ')) {
      reports.push(m.text().slice(4));
      reported();
    }
  });
  const report = (prefix) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`page test: no "${prefix}" from the page`)), 30000);
    const look = () => {
      const found = reports.find((r) => r.startsWith(prefix));
      if (found === undefined) return;
      clearTimeout(timer);
      resolve(found);
    };
    const before = reported;
    reported = () => { before(); look(); };
    look();
  });
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) errors.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  // Frame figures, from the page's own clock: when the first picture of the title was drawn, and
  // how long each pass of the main loop held the main thread. And the sound's state as it changes.
  // Until the first key press the test asks the page nothing: an evaluation counts as a gesture
  // and would let the sound start by itself.
  await page.evaluateOnNewDocument(() => {
    window.qhPasses = [];
    window.qhFirstFrameMs = null;
    let start = 0;
    window.qhAfterShow = null;
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') window.qhAfterShow = [window.Module._quiverhold_updates()];
    });
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...a) {
        super(...a);
        console.log('qh: audio ' + this.state);
        this.addEventListener('statechange', () => console.log('qh: audio ' + this.state));
      }
    };
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(m) {
        m.preMainLoop = () => { start = performance.now(); };
        m.postMainLoop = () => {
          const now = performance.now();
          // The first pass may find no update owed yet; the first picture comes with the first update.
          if (window.qhFirstFrameMs === null && window.Module._quiverhold_updates() > 0) {
            window.qhFirstFrameMs = now;
            console.log('qh: first frame ' + now);
          }
          if (window.qhPasses.length < 100000) window.qhPasses.push(now - start);
          // Updates by pass, from the moment the tab is shown again.
          if (window.qhAfterShow) window.qhAfterShow.push(window.Module._quiverhold_updates());
        };
        Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
      },
    });
  });

  await page.goto(url, { waitUntil: 'load' });
  const firstFrameMs = Number((await report('first frame ')).slice('first frame '.length));
  // A figure, not a check: the budget is 3 s on these machines, and a loaded machine is slower.
  console.log(`figure: the title's first frame ${firstFrameMs.toFixed(0)} ms after the page began to load (budget 3000 ms)`);

  // What the canvas shows, as the page shows it: its pixels and its place on the page.
  const picture = async () => (await page.$('#canvas')).boundingBox();
  const frames = async (n) => {
    const start = await page.evaluate(() => window.qhPasses.length);
    await page.waitForFunction((s, k) => window.qhPasses.length >= s + k, { timeout: 30000 }, start, n);
  };
  const shot = async (name) => {
    const file = path.join(shotDir, name);
    await page.screenshot({ path: file });
    return file;
  };
  const canvasPixels = async () => {
    const r = await picture();
    return page.screenshot({ clip: { x: r.x, y: r.y, width: r.width, height: r.height }, encoding: 'base64' });
  };
  // The share of the pixels that differ between two screenshots of the canvas, within `area` of
  // the game's 800 x 600 picture (all of it when none is given).
  const difference = async (a, b, area = { x: 0, y: 0, width: 800, height: 600 }, on = page) => on.evaluate(async (pa, pb, r) => {
    const load = (b64) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.src = 'data:image/png;base64,' + b64;
    });
    const [ia, ib] = await Promise.all([load(pa), load(pb)]);
    const w = Math.min(ia.width, ib.width);
    const h = Math.min(ia.height, ib.height);
    const read = (img) => {
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const da = read(ia);
    const db = read(ib);
    const k = w / 800;
    const x0 = Math.floor(r.x * k);
    const y0 = Math.floor(r.y * k);
    const x1 = Math.min(w, Math.ceil((r.x + r.width) * k));
    const y1 = Math.min(h, Math.ceil((r.y + r.height) * k));
    let changed = 0;
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        const i = 4 * (y * w + x);
        if (Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]) > 24) changed += 1;
      }
    }
    return changed / ((x1 - x0) * (y1 - y0));
  }, a, b, area);
  // How many distinct colours a screenshot of the canvas holds: a drawn scene has many, an empty
  // or black canvas one or two.
  const colours = async (b64) => page.evaluate(async (p) => {
    const img = new Image();
    await new Promise((resolve) => { img.onload = resolve; img.src = 'data:image/png;base64,' + p; });
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, b64);

  // The title, letterboxed: 800 x 600 scaled to the page's height with black bars at the sides.
  await sleep(500);
  await shot('title.png');
  const box = await picture();
  check(Math.abs(box.height - 640) <= 1 && Math.abs(box.width - 640 * 4 / 3) <= 1 && Math.abs(box.x - (1000 - box.width) / 2) <= 1,
        `the picture fits the page with its aspect kept (${box.width}x${box.height} at ${box.x},${box.y})`);
  const title = await canvasPixels();
  // The pointer has not been over the picture yet: no cursor of the game's at its corner.
  const corner = await page.screenshot({ clip: { x: box.x, y: box.y, width: 24, height: 24 }, encoding: 'base64' });

  // Sound waits for the first key or click, then runs.
  const audioBefore = reports.filter((r) => r.startsWith('audio ')).pop() ?? 'no audio';
  // Enter on the title ("Start Game"), then Enter on the level select (level 1 is first).
  await page.keyboard.press('Enter');
  await frames(40);
  const audioAfter = reports.filter((r) => r.startsWith('audio ')).pop() ?? 'no audio';
  check(audioBefore === 'audio suspended' && audioAfter === 'audio running',
        `the sound waits for the first key, then runs (${audioBefore} before, ${audioAfter} after)`);
  // At any window size the picture sits on whole pixels, as large as fits, its shape within a
  // pixel of 4:3 (a centred odd leftover put it at x=160.5; a plain scale shrank 799 x 599).
  for (const [w, h, want] of [[1279, 719, '959x719 at 160,0'], [799, 599, '799x599 at 0,0'],
                              [1001, 433, '577x433 at 212,0'], [517, 901, '516x387 at 0,257']]) {
    await page.setViewport({ width: w, height: h });
    await frames(5);
    const b = await picture();
    const got = `${b.width}x${b.height} at ${b.x},${b.y}`;
    check(got === want, `at ${w}x${h} the picture is ${want} (${got})`);
  }
  await page.setViewport({ width: 1000, height: 640 });
  await frames(5);
  const cornerColours = await colours(corner);
  check(cornerColours === 1, `before the pointer comes, no cursor at the picture's corner (${cornerColours} colours there)`);
  const titleColours = await colours(title);
  check(titleColours > 16, `the title is drawn (${titleColours} colours)`);
  const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering);
  check(rendering === 'pixelated', `the picture is scaled without smoothing (${rendering})`);
  const loadingShown = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
  check(loadingShown === 'none', 'the progress bar is gone once the game runs');
  await shot('level-select.png');
  const select = await canvasPixels();
  check(await difference(title, select) > 0.05, 'Enter leaves the title for the level select');
  await page.keyboard.press('Enter');
  await frames(90);
  const levelStill = await canvasPixels();
  check(await difference(select, levelStill) > 0.05, 'Enter on the level select starts level 1');
  // Level 1 opens with Jim by the horse and the first crates east of him: the strip of ground
  // between them (in the game's picture) hardly changes while he stands, and holding D walks him
  // from one end of it to the other.
  const strip = { x: 60, y: 430, width: 270, height: 65 };
  await frames(30);
  await shot('level-start.png');
  const levelStill2 = await canvasPixels();
  const idle = await difference(levelStill, levelStill2, strip);
  await page.keyboard.down('d');
  await frames(90);
  await page.keyboard.up('d');
  await shot('level.png');
  const walked = await canvasPixels();
  const moved = await difference(levelStill2, walked, strip);
  console.log(`figure: share of the ground strip changed by standing half a second ${idle.toFixed(3)}, by holding D for 1.5 s ${moved.toFixed(3)}`);
  // The page seeds the game from the clock, so what flickers in the strip while Jim stands (a
  // torch, a cloud's edge) changes from load to load: the walk must beat it by a margin, not by
  // a ratio a busy idle strip can pass.
  check(moved > 0.03 && moved - idle > 0.025, 'holding D moves Jim');

  // Over the picture the game draws its cursor; in the black bar beside it, none is left at the
  // picture's edge (the browser's own pointer is the one there).
  {
    const r = await picture();
    const scale = r.width / 800;
    const edge = { x: 0, y: 280, width: 24, height: 40 };
    const middle = { x: 388, y: 288, width: 24, height: 24 };
    await page.mouse.move(r.x + 400 * scale, r.y + 300 * scale);
    await frames(5);
    const inMiddle = await canvasPixels();
    const cursor = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).cursor);
    check(cursor === 'none', `the system pointer is hidden over the picture for the game's own (${cursor})`);
    await page.mouse.move(r.x + 2 * scale, r.y + 300 * scale);
    await frames(5);
    const atEdge = await canvasPixels();
    await page.mouse.move(r.x / 2, r.y + 300 * scale);
    await frames(5);
    const inBar = await canvasPixels();
    check(await difference(inMiddle, inBar, middle) > 0.05 && await difference(atEdge, inBar, edge) > 0.05,
          "the game's cursor is drawn where the pointer is over the picture and not when it is in the bar");
  }

  // A level frame: the main thread's time for one pass of the loop, over two seconds of play.
  await page.evaluate(() => { window.qhPasses.length = 0; });
  await frames(120);
  const passes = (await page.evaluate(() => window.qhPasses.slice())).sort((a, b) => a - b);
  const at = (q) => passes[Math.min(passes.length - 1, Math.floor(q * passes.length))];
  console.log(`figure: a level frame's main-thread time over ${passes.length} frames: median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms, most ${passes[passes.length - 1].toFixed(2)} ms (budget 2 ms)`);

  // A hidden tab holds the game: no update while another tab is in front.
  const updates = () => page.evaluate(() => window.Module._quiverhold_updates());
  const other = await browser.newPage();
  await other.bringToFront();
  const hiddenState = await page.evaluate(() => document.visibilityState);
  const beforeHide = await updates();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const whileHidden = await updates();
  await page.bringToFront();
  await other.close();
  await frames(10);
  const afterShow = await updates();
  check(hiddenState === 'hidden' && whileHidden - beforeHide <= 1,
        `a hidden tab holds the game (${hiddenState}: ${whileHidden - beforeHide} updates in a second away)`);
  // The second away is not owed afterwards: the first frame back holds (it reads the return and
  // updates once at most) instead of running the catch-up limit's updates at once. Later frames
  // may still run two or three where the machine is slow to give the page its frames.
  const back = await page.evaluate(() => window.qhAfterShow);
  const steps = back.slice(1).map((u, i) => u - back[i]);
  check(afterShow > whileHidden && steps.length > 2 && steps[0] <= 1,
        `back in front, the game goes on without catching up (updates by frame: ${steps.slice(0, 8).join(' ')})`);

  // F11: fullscreen through the Fullscreen API, the letterbox with it; F11 again leaves it.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 }).catch(() => {});
  await frames(10);
  const full = await page.evaluate(() => ({ element: document.fullscreenElement?.id ?? null,
                                            width: innerWidth, height: innerHeight }));
  await shot('fullscreen.png');
  const fullBox = await picture();
  check(full.element === 'stage', `F11 puts the page's stage fullscreen (${full.element}, ${full.width}x${full.height})`);
  check(Math.abs(fullBox.width / fullBox.height - 4 / 3) < 0.01, `fullscreen keeps the aspect (${fullBox.width}x${fullBox.height})`);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => document.fullscreenElement === null), 'Alt+Enter leaves fullscreen');

  const size = statSync(path.join(stageDir, 'quiverhold.wasm')).size;
  console.log(`figure: quiverhold.wasm ${size} bytes`);
  await page.close();

  // A second visit over a slow line (1 MB/s): the progress bar fills while the data comes. And a
  // pad, as the browser's Gamepad API hands one over: its A button on the title starts the game.
  const slow = await browser.newPage();
  slow.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  slow.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  await slow.evaluateOnNewDocument(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.qhPad = { id: 'Quiverhold test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                     buttons: Array.from({ length: 17 }, button), axes: [0, 0, 0, 0] };
    // No pad until it is plugged in, below.
    window.qhPadOn = false;
    navigator.getGamepads = () => (window.qhPadOn ? [window.qhPad, null, null, null] : [null, null, null, null]);
    window.qhPress = (index, down) => {
      window.qhPad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      window.qhPad.timestamp += 1;
    };
    window.qhStick = (x) => {
      window.qhPad.axes = [x, 0, 0, 0];
      window.qhPad.timestamp += 1;
    };
  });
  await slow.emulateNetworkConditions({ download: 1024 * 1024, upload: 1024 * 1024, latency: 20 });
  await slow.goto(url, { waitUntil: 'domcontentloaded' });
  await slow.waitForFunction(() => {
    const w = parseFloat(document.getElementById('fill').style.width);
    return w > 5 && w < 95;
  }, { timeout: 20000, polling: 50 }).catch(() => {});
  const bar = await slow.evaluate(() => ({ width: document.getElementById('fill').style.width,
                                           text: document.getElementById('message').textContent }));
  await slow.screenshot({ path: path.join(shotDir, 'loading.png') });
  const filled = parseFloat(bar.width);
  check(filled > 5 && filled < 95, `the progress bar fills while the data comes (${bar.width}, "${bar.text}")`);
  await slow.emulateNetworkConditions(null);
  // The program's exports answer only once it runs.
  await slow.waitForFunction(() => window.Module?.calledRun && window.Module._quiverhold_updates() > 30,
                             { timeout: 60000, polling: 100 });
  const padTitle = await slow.screenshot({ encoding: 'base64', clip: await (await slow.$('#canvas')).boundingBox() });
  await slow.evaluate(() => {
    window.qhPadOn = true;
    const e = new Event('gamepadconnected');
    e.gamepad = window.qhPad;
    window.dispatchEvent(e);
  });
  await sleep(300);
  await slow.evaluate(() => window.qhPress(0, true));
  await sleep(150);
  await slow.evaluate(() => window.qhPress(0, false));
  await sleep(700);
  await slow.screenshot({ path: path.join(shotDir, 'pad-level-select.png') });
  const padSelect = await slow.screenshot({ encoding: 'base64', clip: await (await slow.$('#canvas')).boundingBox() });
  check(await difference(padTitle, padSelect, undefined, slow) > 0.05, "a pad's A button on the title leads to the level select");

  // The left stick walks Jim as far as the D-pad does. A real pad's axes change only when the
  // stick moves, with a new timestamp, and a quick push goes from rest to full between two reads:
  // the browser's backend takes an axis's first change as its rest, so that push was lost.
  const slowUpdates = async (n) => {
    const start = await slow.evaluate(() => window.Module._quiverhold_updates());
    await slow.waitForFunction((s, k) => window.Module._quiverhold_updates() >= s + k, { timeout: 30000 }, start, n);
  };
  const slowPixels = async () => slow.screenshot({ encoding: 'base64', clip: await (await slow.$('#canvas')).boundingBox() });
  // Each walk from the level's start (K restarts it), so both cross the same ground.
  const padWalk = async (push, letGo) => {
    await slow.keyboard.press('k');
    await slowUpdates(150);
    const before = await slowPixels();
    await slow.evaluate(push);
    await slowUpdates(90);
    await slow.evaluate(letGo);
    await slowUpdates(10);
    const after = await slowPixels();
    return difference(before, after, strip, slow);
  };
  await slow.evaluate(() => window.qhPress(0, true));
  await slowUpdates(5);
  await slow.evaluate(() => window.qhPress(0, false));
  const stickWalk = await padWalk(() => window.qhStick(1), () => window.qhStick(0));
  await slow.screenshot({ path: path.join(shotDir, 'pad-stick.png') });
  const dpadWalk = await padWalk(() => window.qhPress(15, true), () => window.qhPress(15, false));
  console.log(`figure: share of the ground strip changed by the left stick ${stickWalk.toFixed(3)}, by the D-pad ${dpadWalk.toFixed(3)}`);
  // (The share is not in proportion to the distance: the knight passing changes about 0.03.)
  check(dpadWalk > 0.03 && stickWalk >= 0.7 * dpadWalk,
        'a quick push of the left stick walks Jim as the D-pad does');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
for (const name of missing) errors.push(`missing file: ${name}`);
check(errors.length === 0, `the console shows no error${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
