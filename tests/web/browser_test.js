// browser_test.js -- the web build in a real browser: Debian's chromium,
// headless, driven over its DevTools protocol (through a pipe: no network
// port, no npm package), loading the page from a small server on 127.0.0.1.
//
//   node tests/web/browser_test.js BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
//
// It waits for the title and checks it against the desktop game's own
// title frame (BUILD_WEB_FOLDER/reference/, made by tools/snapshot), clicks
// Play while the server holds back the part of the game folder loaded after
// the title (the level's pictures: the game waits on the title until they
// come), holds Right and checks that the hero walks right, does the same
// with the touch d-pad (touch emulation on), checks that the game stops
// while the page has no focus, goes back to the title with the touch home
// button, opens the credits and sees them end on the title, starts level 1
// again by tapping Play, checks that the mixer's sound reached Web Audio,
// and that the camera button plays "show me how".
// Then the page's layout at six shapes (no control over the picture, none
// smaller than 44 CSS px) in play, on the title and in the workshop; every
// title button by a tap; level 2 chosen and started; the page opened
// again with the network cut (the service worker serves it), its title
// showing level 2; damaged stored state (garbage) starts afresh with one
// console warning; the title left alone for five minutes of game time plays
// its demos and still offers the remembered level 1; a new build's worker
// (another stamp) replaces the old cache once no page of the old build is
// open; last, level 1 won by two taps (the bag, the door) on a 10-inch
// tablet's page. The times to the title's
// first frame are reported, with the machine's load.
// Any console error or uncaught exception on the page fails the test.
// With a screenshot folder it also saves title.png, play.png, touch.png,
// demo.png, taps.png and the layouts (play-WxH.png, title-..., workshop-...)
// there.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const VIEW_W = 1280, VIEW_H = 720;
const CHROMIUM = '/usr/bin/chromium';

// Fails the test: reports, ends the browser, and stops the steps.
class Stopped extends Error {}
function fail(message) {
  if (!finishing) console.error('browser test FAILED: ' + message);
  finish(1);
  throw new Stopped(message);
}

// ---- A static server for the build folder -----------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// With the network "cut" the server answers nothing but 503, and counts.
// stampOverride: sw.js as a new build would have it. While holdingRest, the
// part of the game folder loaded after the title waits for releaseRest().
let serverDown = false, requestsWhileDown = [], stampOverride = null;
let holdingRest = false, heldRest = [];
function releaseRest() {
  holdingRest = false;
  heldRest.splice(0).forEach((answer) => answer());
}
const server = http.createServer((request, response) => {
  const url = decodeURIComponent(request.url.split('?')[0]);
  if (holdingRest && url === '/burrowbop-more.bin') {
    heldRest.push(() => server.emit('request', request, response));
    return;
  }
  if (serverDown) {
    requestsWhileDown.push(url);
    response.writeHead(503);
    response.end();
    return;
  }
  const file = path.join(root, url === '/' ? 'index.html' : url);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404);
    response.end();
    return;
  }
  let body = fs.readFileSync(file);
  if (stampOverride && url === '/sw.js')
    body = Buffer.from(body.toString().replace(/var BUILD = '[^']*'/, "var BUILD = '" + stampOverride + "'"));
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Content-Length': body.length });
  response.end(body);
});

// ---- The browser and its protocol ------------------------------------------------------
let browser = null, profile = null, finishing = false;
// Ends the browser (it still writes its profile while it goes), then the rest.
function finish(code) {
  if (finishing) return;
  finishing = true;
  const done = () => {
    try {
      if (profile) fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch (e) {
      console.error('(could not remove ' + profile + ': ' + e.message + ')');
    }
    server.close();
    process.exit(code);
  };
  if (!browser || browser.exitCode !== null || browser.signalCode !== null) return done();
  browser.once('exit', done);
  try {
    browser.stdio[3].write(JSON.stringify({ id: 0, method: 'Browser.close' }) + '\0');
  } catch (e) { /* the pipe is gone: the kill below does it */ }
  setTimeout(() => { try { process.kill(-browser.pid, 'SIGKILL'); } catch (e) { /* gone */ } }, 5000).unref();
}

let nextId = 1, sessionId = null;
const waiting = new Map();
const problems = [];
const warnings = [];
const workerVersions = new Map();  // service worker version id -> status, as the browser reports them

function send(method, params = {}, toPage = true) {
  const id = nextId++;
  const message = { id, method, params };
  if (toPage && sessionId) message.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
}

function onMessage(text) {
  const m = JSON.parse(text);
  if (m.id && waiting.has(m.id)) {
    const w = waiting.get(m.id);
    waiting.delete(m.id);
    if (m.error) w.reject(new Error(w.method + ': ' + m.error.message));
    else w.resolve(m.result);
    return;
  }
  const p = m.params || {};
  if (m.method === 'Runtime.consoleAPICalled' && p.type === 'warning') {
    warnings.push(p.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
  } else if (m.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert')) {
    problems.push('console ' + p.type + ': ' + p.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
  } else if (m.method === 'Runtime.exceptionThrown') {
    const d = p.exceptionDetails;
    problems.push('uncaught exception: ' + (d.exception && d.exception.description || d.text));
  } else if (m.method === 'Log.entryAdded' && p.entry.level === 'error') {
    problems.push('browser error: ' + p.entry.text + (p.entry.url ? ' (' + p.entry.url + ')' : ''));
  } else if (m.method === 'ServiceWorker.workerVersionUpdated') {
    for (const v of p.versions) workerVersions.set(v.versionId, v.status);
  } else if (m.method === 'Inspector.targetCrashed') {
    problems.push('the page crashed');
  }
}

async function evaluate(expression) {
  const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error('evaluating ' + expression.slice(0, 60) + ': ' + r.exceptionDetails.text);
  return r.result.value;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, expression, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await evaluate(expression)) return;
    if (problems.length) fail(problems.join('\n'));
    await sleep(50);
  }
  fail('timed out waiting for ' + what);
}

// The service workers' versions as the browser reports them (after
// ServiceWorker.enable), until `done` holds of [id, status] pairs.
async function waitForWorkers(what, done) {
  const end = Date.now() + 30000;
  while (!done([...workerVersions])) {
    if (Date.now() > end) fail('timed out waiting for ' + what + ' (' + JSON.stringify([...workerVersions]) + ')');
    await sleep(50);
  }
}

// Game frames counted by the page, so waits do not depend on the machine's speed.
async function gameFrames() { return evaluate('window.burrowbop ? window.burrowbop.stats.gameFrames : 0'); }
async function waitFrames(n) {
  const target = (await gameFrames()) + n;
  await waitFor(n + ' game frames', 'window.burrowbop.stats.gameFrames >= ' + target, 30 + n / 10);
}

// Game pixels (800 x 600) to page pixels through the canvas's place.
async function pagePoint(x, y) {
  const r = await evaluate('(() => { const b = document.getElementById("canvas").getBoundingClientRect(); ' +
                           'return [b.left, b.top, b.width, b.height]; })()');
  return { x: r[0] + (x + 0.5) * r[2] / 800, y: r[1] + (y + 0.5) * r[3] / 600 };
}

async function elementCentre(id, dx = 0) {
  const r = await evaluate('(() => { const b = document.getElementById("' + id + '").getBoundingClientRect(); ' +
                           'return [b.left, b.top, b.width, b.height]; })()');
  if (r[2] <= 0 || r[3] <= 0) fail('#' + id + ' is not shown');
  return { x: r[0] + r[2] / 2 + dx * r[2], y: r[1] + r[3] / 2 };
}

async function mouse(type, point) {
  await send('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left',
                                           buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
}

async function key(type, name, code, keyCode) {
  await send('Input.dispatchKeyEvent', { type, key: name, code, windowsVirtualKeyCode: keyCode,
                                         nativeVirtualKeyCode: keyCode });
}

async function touch(type, point) {
  await send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }] });
}

async function screenshot(name) {
  if (!shots) return;
  const r = await send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(shots, name), Buffer.from(r.data, 'base64'));
}

// In the page: keep canvas frames under a name, and compare them.
const pageHelpers = `
window.testFrames = {};
window.keepFrame = (name) => {
  const c = document.getElementById('canvas');
  window.testFrames[name] = c.getContext('2d').getImageData(0, 0, 800, 600).data.slice();
  return true;
};
// Share of pixels of the canvas equal to the picture at url, over the
// whole picture or the rectangle [x0, x1) x [y0, y1).
window.matchPicture = (url, x0 = 0, y0 = 0, x1 = 800, y1 = 600) => new Promise((resolve, reject) => {
  const img = new Image();
  img.onload = () => {
    const c = document.createElement('canvas'); c.width = 800; c.height = 600;
    const g = c.getContext('2d'); g.drawImage(img, 0, 0);
    const want = g.getImageData(0, 0, 800, 600).data;
    const have = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
    let same = 0;
    for (let y = y0; y < y1; y++)
      for (let i = 4 * (y * 800 + x0); i < 4 * (y * 800 + x1); i += 4)
        if (want[i] === have[i] && want[i + 1] === have[i + 1] && want[i + 2] === have[i + 2]) same++;
    resolve(same / ((x1 - x0) * (y1 - y0)));
  };
  img.onerror = () => reject(new Error('cannot load ' + url));
  img.src = url;
});
window.framePicture = () => document.getElementById('canvas').toDataURL('image/png');
// Pixels that changed between frames a and b in rows y0..y1, leaving out
// those that change anyway (the union of changes between the idle frames)
// and the cells of the given columns: the leftmost and rightmost such
// column of pixels, and how many pixels there are.
window.movedColumns = (a, b, idle, y0, y1, skipCells) => {
  const A = window.testFrames[a], B = window.testFrames[b];
  const noisy = new Uint8Array(800 * 600);
  for (let k = 1; k < idle.length; k++) {
    const P = window.testFrames[idle[k - 1]], Q = window.testFrames[idle[k]];
    for (let i = 0; i < 800 * 600; i++)
      if (P[4 * i] !== Q[4 * i] || P[4 * i + 1] !== Q[4 * i + 1] || P[4 * i + 2] !== Q[4 * i + 2]) noisy[i] = 1;
  }
  let left = 800, right = -1, count = 0;
  for (let y = y0; y < y1; y++)
    for (let x = 0; x < 800; x++) {
      const i = y * 800 + x;
      if (noisy[i] || skipCells.indexOf(x >> 5) >= 0) continue;
      if (A[4 * i] !== B[4 * i] || A[4 * i + 1] !== B[4 * i + 1] || A[4 * i + 2] !== B[4 * i + 2]) {
        count++; left = Math.min(left, x); right = Math.max(right, x);
      }
    }
  return { left, right, count };
};
true;`;

// Idle frames over a second and a half, to learn what moves by itself (the
// gold bags bob, the plants sway).
async function keepIdleFrames(prefix) {
  const names = [];
  for (let i = 0; i < 16; i++) {
    await waitFrames(6);
    names.push(prefix + i);
    await evaluate('keepFrame("' + prefix + i + '")');
  }
  return names;
}

// The hero of level 1 starts at column 1 of row 15 (x 32, y 480) and walks
// along that row: the rows of its sprite. The cells of that row with
// things that move by themselves or go when taken (plants, gold bags and
// the sparkle of a taken one, the door) are left out of the comparison.
const HERO_ROWS = [440, 512];
const BUSY_CELLS = [3, 5, 8, 10, 15, 17, 20, 23];

// While a key is held: a frame every 4 game frames for half a second or
// so, each compared with the last idle frame, and on until the hero's right
// edge is `farEnough` (a key seen some frames late on a busy machine), at
// most 160 frames. The hero's path is the span of what changed over all of
// them (a single pair could catch it in a left-out cell). Short enough that
// the two walks do not reach the door.
async function followHero(idle, prefix, farEnough) {
  let left = 800, right = -1, count = 0;
  for (let i = 0; i < 8 || (right < farEnough && i < 40); i++) {
    await waitFrames(4);
    await evaluate('keepFrame("' + prefix + i + '")');
    const m = await evaluate('movedColumns("' + idle[idle.length - 1] + '", "' + prefix + i + '", ' +
                             JSON.stringify(idle) + ', ' + HERO_ROWS + ', ' + JSON.stringify(BUSY_CELLS) + ')');
    if (m.count > 0) {
      left = Math.min(left, m.left);
      right = Math.max(right, m.right);
      count += m.count;
    }
  }
  return { left, right, count };
}

// Opens (or reloads) the page and waits for the title's first frame; reports
// how long it took, with the machine's load beside it.
async function openPage(address, label, how) {
  const started = Date.now();
  // The old page is marked, so its figures never answer for the new one
  // (not a new tab's blank page: the first page loaded there keeps its
  // window; nor the same page with another #level: the address changes, the
  // page stays).
  const samePage = how === 'navigate' &&
      (await evaluate('location.href.split("#")[0]')) === address.split('#')[0] && address.indexOf('#') >= 0;
  if (!samePage) await evaluate('if (window.burrowbop) window.burrowbopOldPage = true; true');
  if (how === 'navigate') await send('Page.navigate', { url: address });
  else await send('Page.reload', { ignoreCache: false });
  await waitFor('the title', '!window.burrowbopOldPage && window.burrowbop && window.burrowbop.stats.shownFrames > 0', 60);
  const times = await evaluate('window.burrowbop.stats');
  console.log(label + ': title shown ' + Math.round(times.loadedMs) + ' ms after the page started loading (data ' +
              Math.round(times.bundleMs) + ' ms, WebAssembly ready ' + Math.round(times.startMs) + ' ms; ' +
              (Date.now() - started) + ' ms as seen from here; load average ' + os.loadavg()[0].toFixed(1) + ')');
  await evaluate(pageHelpers);
  return times;
}

// The page's layout at six shapes (a 10-inch and a 4:3 tablet, a phone in
// landscape and in portrait, a small window, a small phone): the area of the
// picture under a control (none) and the smallest control shown (at least
// 44 CSS px, about 7 mm). `screen` names what the game shows.
const CONTROLS = ['touch-pad', 'touch-bomb', 'touch-pause', 'touch-demo', 'touch-home', 'touch-rewind', 'fullscreen'];
const SHAPES = [[1280, 800], [1024, 768], [844, 390], [390, 844], [800, 600], [740, 360]];
const MIN_TARGET = 44;
async function checkLayout(screen) {
  const rows = [];
  for (const [w, h] of SHAPES) {
    await send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: 1, mobile: false });
    await waitFrames(2);
    const g = await evaluate('(() => { const c = document.getElementById("canvas").getBoundingClientRect(); ' +
      'let covered = 0, smallest = Infinity, shown = 0; ' +
      'for (const id of ' + JSON.stringify(CONTROLS) + ') { const e = document.getElementById(id); ' +
      '  const b = e.getBoundingClientRect(); if (b.width === 0 || b.height === 0) continue; shown++; ' +
      '  covered += Math.max(0, Math.min(b.right, c.right) - Math.max(b.left, c.left)) * ' +
      '             Math.max(0, Math.min(b.bottom, c.bottom) - Math.max(b.top, c.top)); ' +
      '  smallest = Math.min(smallest, b.width, b.height); } ' +
      'return { pw: c.width, ph: c.height, covered, smallest, shown }; })()');
    const share = g.covered / (g.pw * g.ph);
    rows.push(w + 'x' + h + ': picture ' + Math.round(g.pw) + 'x' + Math.round(g.ph) + ', ' + g.shown + ' controls, ' +
              (share * 100).toFixed(2) + ' % under them, smallest ' + Math.round(g.smallest) + ' px');
    if (g.covered > 0) fail(screen + ' at ' + w + 'x' + h + ': ' + (share * 100).toFixed(2) + ' % of the picture under a control');
    if (g.shown > 0 && g.smallest < MIN_TARGET) fail(screen + ' at ' + w + 'x' + h + ': a control of ' + g.smallest + ' px');
    await screenshot(screen + '-' + w + 'x' + h + '.png');
  }
  await send('Emulation.setDeviceMetricsOverride', { width: VIEW_W, height: VIEW_H, deviceScaleFactor: 1, mobile: false });
  await waitFrames(2);
  console.log('layout, ' + screen + ':\n  ' + rows.join('\n  '));
}

async function tap(point) {
  await touch('touchStart', point);
  await waitFrames(3);
  await touch('touchEnd', point);
}

// Every title button by a tap does what it shows: the level number up and
// down, the workshop (without the play controls), Exit to the credits.
async function titleButtonsByTap(play) {
  const LEVEL_NUMBER = [360, 230, 440, 280];
  await tap(await pagePoint(470, 250));
  await mouse('mouseMoved', play);
  await waitFrames(5);
  if (await evaluate('matchPicture("reference/title.png", ' + LEVEL_NUMBER + ')') > 0.99) fail('a tap on the arrow up did not raise the level');
  await tap(await pagePoint(330, 250));
  await mouse('mouseMoved', play);
  await waitFrames(5);
  if (await evaluate('matchPicture("reference/title.png", ' + LEVEL_NUMBER + ')') < 1) fail('a tap on the arrow down did not lower the level');
  await tap(await pagePoint(756, 556));
  await waitFrames(20);
  if (await evaluate('matchPicture("reference/title.png")') > 0.5) fail('a tap on the hammer did not open the workshop');
  if (!(await evaluate('document.getElementById("touch").hidden'))) fail('the play controls show in the workshop');
  await checkLayout('workshop');
  await pressKey('Escape', 'Escape', 27);
  await waitFrames(20);
  await mouse('mouseMoved', play);
  await waitFrames(5);
  if (await evaluate('matchPicture("reference/title.png")') < 0.99) fail('Escape did not leave the workshop for the title');
  const exit = await pagePoint(400, 430);
  await tap(exit);
  await waitFrames(5);
  if (await evaluate('matchPicture("reference/credits.png")') < 0.98) fail('a tap on Exit did not show the credits');
  await tap(exit);
  await waitFrames(20);
  await mouse('mouseMoved', play);
  await waitFrames(5);
  if (await evaluate('matchPicture("reference/title.png")') < 0.99) fail('a tap did not end the credits on the title');
  console.log('title buttons by tap: up, down, the workshop, Exit');
}

// The app's icons, as the manifest lists them, all there; a maskable one
// for phones that cut icons to their own shape, filled to its corners.
async function checkIcons() {
  const icons = await evaluate('fetch("manifest.webmanifest").then((r) => r.json()).then((m) => Promise.all(' +
    'm.icons.map((icon) => new Promise((resolve) => { const img = new Image(); ' +
    'img.onload = () => { const c = document.createElement("canvas"); c.width = img.width; c.height = img.height; ' +
    '  const g = c.getContext("2d"); g.drawImage(img, 0, 0); ' +
    '  resolve({ src: icon.src, purpose: icon.purpose, size: img.width + "x" + img.height, ' +
    '            corner: g.getImageData(0, 0, 1, 1).data[3] }); }; ' +
    'img.onerror = () => resolve({ src: icon.src, missing: true }); img.src = icon.src; }))))');
  for (const icon of icons) if (icon.missing) fail('the manifest\'s icon ' + icon.src + ' is missing');
  const maskable = icons.filter((icon) => icon.purpose === 'maskable');
  if (maskable.length === 0) fail('no maskable icon in the manifest');
  for (const icon of maskable) if (icon.corner !== 255) fail(icon.src + ' is not filled to its corners');
  console.log('icons: ' + icons.map((icon) => icon.src + ' ' + icon.size + ' (' + icon.purpose + ')').join(', '));
}

// Level 1 by two taps on the 10-inch tablet: the last bag (the hero takes
// the others on his way) and the door. Its win starts level 2, which the
// page keeps.
async function levelOneByTaps(address) {
  await send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  await evaluate('localStorage.removeItem("burrowbop.state"), true');
  await openPage(address, 'for level 1 by taps', 'navigate');
  await tap(await pagePoint(400, 330));
  await waitFrames(320);
  await tap(await pagePoint(20 * 32 + 16, 15 * 32 + 16));
  await waitFrames(420);
  await screenshot('taps.png');
  await tap(await pagePoint(23 * 32 + 16, 15 * 32 + 16));
  await waitFor('level 1 won by taps (level 2 kept)', '/^level 2$/m.test(' + STORED + ' || "")', 30);
  console.log('level 1 won by two taps at 1280x800');
  await send('Emulation.setDeviceMetricsOverride', { width: VIEW_W, height: VIEW_H, deviceScaleFactor: 1, mobile: false });
}

// The title left alone plays its demos (here sooner: for this step the
// page's animation frames carry timestamps running eight times as fast, so
// the page runs eight game frames to each -- the game itself is as ever),
// and they never move the level the child reached: after five minutes of
// game time (demos of levels 1 to 5 and on) the stored state and the title
// still say level 1.
async function idleTitleKeepsTheRememberedLevel(address) {
  const LEVEL_NUMBER = [360, 230, 440, 280];
  const fast = await send('Page.addScriptToEvaluateOnNewDocument', { source:
    '(() => { const raf = window.requestAnimationFrame.bind(window); ' +
    'window.requestAnimationFrame = (f) => raf((t) => f(t * 8)); })();' });
  await evaluate(STORED.replace('getItem(', 'setItem(').replace(')', ', "level 1\\n")'));
  await openPage(address, 'the idle title, eight times as fast', 'navigate');  // the address without a level code
  const stored = await evaluate(STORED);
  const started = Date.now(), firstFrame = await gameFrames();
  const onTitle = 'matchPicture("reference/title.png").then((m) => m > 0.9)';
  let demo = 0;
  while (demo < 5 || (await gameFrames()) - firstFrame < 5 * 60 * 60) {
    demo++;
    await waitFor('demo ' + demo + ' on the idle title', onTitle.replace('m > 0.9', 'm < 0.5'), 60);
    await waitFor('the title after demo ' + demo, onTitle, 120);
    if ((await evaluate(STORED)) !== stored) fail('demo ' + demo + ' moved the remembered level: ' + await evaluate(STORED));
  }
  if (await evaluate('matchPicture("reference/title.png", ' + LEVEL_NUMBER + ')') < 1)
    fail('after the idle title\'s demos the title does not offer level 1');
  console.log('idle title: ' + demo + ' demos in ' + ((await gameFrames()) - firstFrame) + ' game frames (' +
              ((Date.now() - started) / 1000).toFixed(1) + ' s here), the remembered level still 1');
  await send('Page.removeScriptToEvaluateOnNewDocument', { identifier: fast.identifier });
}

// A new tab for the page (the one before, if any, is closed).
let targetId = null;
async function newTab() {
  const old = targetId;
  ({ targetId } = await send('Target.createTarget', { url: 'about:blank' }, false));
  ({ sessionId } = await send('Target.attachToTarget', { targetId, flatten: true }, false));
  if (old) {
    await send('Target.closeTarget', { targetId: old }, false);
    // Gone for good (its page no longer a client of the service worker).
    const end = Date.now() + 30000;
    for (;;) {
      const { targetInfos } = await send('Target.getTargets', {}, false);
      if (!targetInfos.some((t) => t.targetId === old)) break;
      if (Date.now() > end) fail('the old tab did not close');
      await sleep(50);
    }
  }
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Emulation.setDeviceMetricsOverride', { width: VIEW_W, height: VIEW_H, deviceScaleFactor: 1, mobile: false });
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await send('Emulation.setFocusEmulationEnabled', { enabled: true });
}

// The state the page keeps in the browser's storage.
const STORED = 'localStorage.getItem("burrowbop.state")';

// ---- Made levels on the page: the address, the clipboard, the slots --------------------
// A share code made here with node's own zlib (the page reads it with its
// own inflate): a version byte and the 25 x 18 cells -- a floor on row 16,
// the hero at column 1 of row 15 (where level 1's hero starts), a bag and
// the door further along.
function shareCodeOfTinyLevel() {
  const cells = Buffer.alloc(450, 48);
  for (let c = 0; c < 25; c++) cells[16 * 25 + c] = cells[17 * 25 + c] = 58;  // earth
  cells[15 * 25 + 1] = 49;
  cells[15 * 25 + 10] = 52;
  cells[15 * 25 + 20] = 57;
  const bytes = Buffer.concat([Buffer.from([1]), require('zlib').deflateSync(cells)]);
  return bytes.toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

async function ctrlKey(name, code, keyCode) {
  await send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Control', code: 'ControlLeft',
                                         windowsVirtualKeyCode: 17, modifiers: 2 });
  await send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: name, code, windowsVirtualKeyCode: keyCode,
                                         modifiers: 2, commands: name === 'v' ? ['paste'] : [] });
  await waitFrames(3);
  await send('Input.dispatchKeyEvent', { type: 'keyUp', key: name, code, windowsVirtualKeyCode: keyCode, modifiers: 2 });
  await send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17 });
}

async function pressKey(name, code, keyCode) {
  await key('keyDown', name, code, keyCode);
  await waitFrames(3);
  await key('keyUp', name, code, keyCode);
}

// The level of a share code plays (not the title): the hero walks right.
async function madeLevelPlays(what) {
  await waitFrames(300);
  if (await evaluate('matchPicture("reference/title.png")') > 0.5) fail(what + ': the level did not open (' + warnings.join(' / ') + ')');
  const idle = await keepIdleFrames('idleM');
  await key('keyDown', 'ArrowRight', 'ArrowRight', 39);
  const walk = await followHero(idle, 'made', 100);
  await key('keyUp', 'ArrowRight', 'ArrowRight', 39);
  console.log(what + ': the hero went from x ' + walk.left + ' to ' + walk.right);
  if (walk.count === 0 || walk.right < 100) fail(what + ': the hero did not walk right');
}

const SLOT = (n) => 'localStorage.getItem("burrowbop.levels/slot' + String(n).padStart(2, '0') + '.level")';
const GRID = [0, 0, 800, 576];  // the workshop's grid, without the strip under it

// #level=CODE opens the level, at start-up and when the address changes; a
// damaged code leaves the title and the remembered level as they were; the
// workshop's slots survive a reload (a damaged one shows empty, with one
// warning, and stays stored as it was); copy gives the page's address with
// the code, paste takes a code, and that address opens the level.
async function madeLevelsOnThePage(address, keptState, titleLevel2) {
  const LEVEL_NUMBER = [360, 230, 440, 280];
  const play = await pagePoint(400, 330);
  const good = shareCodeOfTinyLevel();
  const bad = good.slice(0, 20) + (good[20] === 'A' ? 'B' : 'A') + good.slice(21);
  await evaluate(STORED.replace('getItem(', 'setItem(').replace(')', ', ' + JSON.stringify(keptState) + ')'));
  await openPage(address, 'the remembered level 2', 'reload');
  warnings.length = 0;

  // A damaged code: when the address changes to it, and at start-up.
  for (const how of ['hash', 'reload']) {
    if (how === 'hash') await evaluate('location.hash = "#level=' + bad + '", true');
    else await openPage(address + '#level=' + bad, 'a damaged code in the address', 'reload');
    await mouse('mouseMoved', play);
    await waitFrames(30);
    if (await evaluate('matchPicture(' + JSON.stringify(titleLevel2) + ', ' + LEVEL_NUMBER + ')') < 1)
      fail('a damaged code (' + how + '): the title is not the one with level 2');
    const refused = warnings.filter((w) => w.indexOf('refused') >= 0);
    if (refused.length !== 1) fail('a damaged code (' + how + '): ' + refused.length + ' warnings: ' + refused.join(' / '));
    console.log('a damaged code (' + how + '): ' + refused[0]);
    warnings.length = 0;
    if ((await evaluate(STORED)) !== keptState) fail('a damaged code (' + how + ') changed the stored state');
  }

  // A good code: the address changes to it, then the page opens with it.
  await evaluate('location.hash = "#level=' + good + '", true');
  await madeLevelPlays('#level=CODE as the address changes');
  await openPage(address + '#level=' + good, 'a level code in the address', 'reload');
  await madeLevelPlays('#level=CODE at start-up');
  if (!/^level 2$/m.test(await evaluate(STORED))) fail('a made level moved the remembered level');

  // The workshop: W on the title, a click places the hero start in slot 1.
  await openPage(address, 'for the workshop', 'navigate');
  await pressKey('w', 'KeyW', 87);
  await waitFrames(20);
  const corner = await pagePoint(790, 590);
  await mouse('mouseMoved', corner);
  await waitFrames(5);
  const empty = await evaluate('framePicture()');
  const cell = await pagePoint(5 * 32 + 16, 5 * 32 + 16);
  await mouse('mouseMoved', cell);
  await mouse('mousePressed', cell);
  await waitFrames(3);
  await mouse('mouseReleased', cell);
  await mouse('mouseMoved', corner);
  await waitFor('slot 1 kept in the browser\'s storage', SLOT(1) + ' !== null', 10);
  await waitFrames(5);
  const made = await evaluate('framePicture()');
  if (await evaluate('matchPicture(' + JSON.stringify(empty) + ', ' + GRID + ')') > 0.9999)
    fail('the workshop: the click placed nothing');
  const slot1 = await evaluate(SLOT(1));
  const damaged = 'not a level at all';
  await evaluate(SLOT(2).replace('getItem(', 'setItem(').replace(')', ', ' + JSON.stringify(damaged) + ')'));
  warnings.length = 0;
  await openPage(address, 'with the workshop\'s slots stored', 'reload');
  await pressKey('w', 'KeyW', 87);
  await mouse('mouseMoved', corner);
  await waitFrames(20);
  const again = await evaluate('matchPicture(' + JSON.stringify(made) + ', ' + GRID + ')');
  if (again < 0.999) fail('the workshop after a reload: slot 1 is not as it was (' + (again * 100).toFixed(2) + '% equal)');
  const slotWarnings = warnings.filter((w) => w.indexOf('slot02') >= 0);
  if (slotWarnings.length !== 1) fail('a damaged slot: ' + slotWarnings.length + ' warnings: ' + slotWarnings.join(' / '));
  console.log('slots after a reload: slot 1 as it was; a damaged slot: ' + slotWarnings[0]);
  if ((await evaluate(SLOT(2))) !== damaged || (await evaluate(SLOT(1))) !== slot1)
    fail('the stored slots changed by a reload');

  // Paste (Ctrl+V) a code into slot 1, copy (Ctrl+C) it: the address that
  // opens the level, on the clipboard (or shown to copy by hand).
  const origin = address.replace(/\/$/, '');
  await send('Browser.grantPermissions', { origin, permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] }, false);
  await evaluate('navigator.clipboard.writeText(' + JSON.stringify(good) + ').then(() => true)');
  await ctrlKey('v', 'KeyV', 86);
  await waitFor('the pasted level in slot 1', SLOT(1) + ' !== ' + JSON.stringify(slot1), 10);
  await evaluate('navigator.clipboard.writeText("").then(() => true)');
  await ctrlKey('c', 'KeyC', 67);
  await waitFor('the level\'s address', '(document.getElementById("share-field") ? Promise.resolve(true) : ' +
                'navigator.clipboard.readText().then((t) => t !== "", () => false))', 10);
  const panel = await evaluate('!!document.getElementById("share-field")');
  const shared = await evaluate(panel ? 'document.getElementById("share-field").value' : 'navigator.clipboard.readText()');
  console.log('copy: ' + shared + (panel ? ' (shown in the panel)' : ' (on the clipboard)'));
  if (shared.indexOf(address + '#level=') !== 0) fail('copy did not give the page\'s address with the code');
  if (!panel) {
    await waitFor('"link copied"', '(document.getElementById("share-copied") || {}).textContent === "\u2714 link copied"', 5);
    await screenshot('copied.png');
  }
  await openPage(shared, 'the copied address', 'navigate');
  await madeLevelPlays('the copied address');
}

// A face for each child: the plus makes a second child, whose music switch
// and list are stored at once; after a reload the second child is chosen
// (level 1), and the first child's face gives back level 2 and its state
// as it was stored.
const STORED_OF = (name) => 'localStorage.getItem("burrowbop.' + name + '")';
async function profilesOnThePage(address, titleLevel2) {
  const LEVEL_NUMBER = [360, 230, 440, 280];
  const firstState = await evaluate(STORED);
  await openPage(address, 'for the profiles', 'navigate');
  const clickAt = async (x, y) => {
    const at = await pagePoint(x, y);
    await mouse('mouseMoved', at);
    await waitFrames(2);
    await mouse('mousePressed', at);
    await waitFrames(3);
    await mouse('mouseReleased', at);
    await waitFrames(3);
  };
  await clickAt(428, 148);  // the plus, right of the only face
  await waitFor('the second child in the stored list', '/^last 2$/m.test(' + STORED_OF('profiles') + ' || "")', 10);
  await pressKey('m', 'KeyM', 77);
  await waitFor('the second child\'s music switch stored', '/^music off$/m.test(' + STORED_OF('state-2') + ' || "")', 10);
  // The second child's workshop keeps slots of its own.
  const firstSlot = await evaluate(SLOT(1));
  await pressKey('w', 'KeyW', 87);
  await waitFrames(20);
  const cell = await pagePoint(7 * 32 + 16, 5 * 32 + 16);
  await mouse('mouseMoved', cell);
  await mouse('mousePressed', cell);
  await waitFrames(3);
  await mouse('mouseReleased', cell);
  await waitFor('the second child\'s slot 1 stored', STORED_OF('levels-2/slot01.level') + ' !== null', 10);
  if ((await evaluate(SLOT(1))) !== firstSlot) fail('two children: the second child\'s workshop changed the first child\'s slot');
  await pressKey('Escape', 'Escape', 27);
  await waitFor('the title again', 'Promise.resolve(matchPicture("reference/title.png")).then((m) => m > 0.9)', 30);
  await openPage(address, 'with two children', 'reload');
  await mouse('mouseMoved', await pagePoint(400, 330));
  await waitFrames(10);
  if (await evaluate('matchPicture("reference/title.png", ' + LEVEL_NUMBER + ')') < 1)
    fail('two children: after a reload the title does not offer the second child\'s level 1');
  await clickAt(344, 148);  // the first child's face, left of the second's and the plus
  await mouse('mouseMoved', await pagePoint(400, 330));
  await waitFrames(5);
  if (await evaluate('matchPicture(' + JSON.stringify(titleLevel2) + ', ' + LEVEL_NUMBER + ')') < 1)
    fail('two children: the first child\'s face does not give back level 2');
  await waitFor('the first child chosen in the stored list', '/^last 1$/m.test(' + STORED_OF('profiles') + ' || "")', 10);
  if ((await evaluate(STORED)) !== firstState) fail('two children: the first child\'s stored state changed');
  console.log('two children: each kept its own level, music and workshop slot across a reload');
}

async function main() {
  if (!fs.existsSync(path.join(root, 'index.html'))) fail(root + '/index.html is missing: run make web');
  if (shots) fs.mkdirSync(shots, { recursive: true });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const address = 'http://127.0.0.1:' + server.address().port + '/';

  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'burrowbop-chromium-'));
  browser = childProcess.spawn(CHROMIUM, [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-dev-shm-usage', '--mute-audio', '--autoplay-policy=user-gesture-required',
    '--user-data-dir=' + profile, '--remote-debugging-pipe', '--window-size=' + VIEW_W + ',' + VIEW_H,
    'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  let browserLog = '';
  browser.stdio[2].on('data', (d) => { browserLog += d; });
  browser.on('exit', (code) => { if (code && !finishing) problems.push('chromium exited with ' + code + ':\n' + browserLog.slice(-2000)); });
  let pending = '';
  browser.stdio[4].on('data', (chunk) => {
    pending += chunk.toString('utf8');
    let end;
    while ((end = pending.indexOf('\0')) >= 0) {
      const text = pending.slice(0, end);
      pending = pending.slice(end + 1);
      onMessage(text);
    }
  });

  await newTab();

  // The first visit; the rest of the game folder (the level's pictures
  // among it) is held back until Play has been pressed.
  holdingRest = true;
  await openPage(address, 'first visit', 'navigate');

  // The title, with the pointer on Play as the desktop reference has it.
  const play = await pagePoint(400, 330);
  await mouse('mouseMoved', play);
  await waitFrames(10);
  const titleMatch = await evaluate('matchPicture("reference/title.png")');
  console.log('title: ' + (titleMatch * 100).toFixed(2) + '% of pixels as in the desktop frame');
  if (titleMatch < 0.99) fail('the title is not the desktop title (' + (titleMatch * 100).toFixed(2) + '% equal)');
  await screenshot('title.png');
  await checkIcons();

  // Play, with the mouse, before the level's pictures came: the game waits
  // for them on the title (the page goes on), then goes on to the level.
  // The panel wipe and the intro take some 250 frames.
  await mouse('mousePressed', play);
  await waitFrames(3);
  await mouse('mouseReleased', play);
  await waitFrames(20);
  if (heldRest.length !== 1) fail('the page did not ask for the rest of the game folder after the title');
  const waiting = await evaluate('matchPicture("reference/title.png")');
  if (waiting < 0.9) fail('waiting for the level\'s pictures, the page does not show the title (' +
                         (waiting * 100).toFixed(2) + '% equal)');
  releaseRest();
  await waitFor('the rest of the game folder', 'window.burrowbop.stats.moreMs > 0', 30);
  await waitFrames(300);
  const idle = await keepIdleFrames('idle');
  // Level 1 as the desktop draws it, but for what moves by itself.
  const level = await evaluate('matchPicture("reference/level.png")');
  console.log('level 1: ' + (level * 100).toFixed(2) + '% of pixels as in the desktop frame');
  if (level < 0.97) fail('level 1 is not drawn as on the desktop');

  // Right on the keyboard for half a second.
  await key('keyDown', 'ArrowRight', 'ArrowRight', 39);
  const byKeys = await followHero(idle, 'keys', 150);
  await key('keyUp', 'ArrowRight', 'ArrowRight', 39);
  await screenshot('play.png');
  console.log('keyboard: the hero went from x ' + byKeys.left + ' to ' + byKeys.right);
  if (byKeys.count === 0 || byKeys.left > 64 || byKeys.right < 150) fail('the hero did not walk right with the keyboard');

  // Right on the touch d-pad (its right quarter) for half a second.
  const idle2 = await keepIdleFrames('idleB');
  const padRight = await elementCentre('touch-pad', 0.35);
  await touch('touchStart', padRight);
  const byTouch = await followHero(idle2, 'touch', byKeys.right + 60);
  await screenshot('touch.png');
  await touch('touchEnd', padRight);
  console.log('touch: the hero went from x ' + byTouch.left + ' to ' + byTouch.right);
  if (byTouch.count === 0 || byTouch.left < byKeys.right - 80 || byTouch.right < byKeys.right + 60)
    fail('the hero did not walk right with the touch d-pad');

  // Leaving the page's focus stops the game like a minimised window; coming
  // back goes on from there.
  await evaluate('window.dispatchEvent(new FocusEvent("blur")), true');
  const frozenAt = await gameFrames();
  await sleep(500);
  const frozenFor = (await gameFrames()) - frozenAt;
  await evaluate('window.dispatchEvent(new FocusEvent("focus")), true');
  if (frozenFor > 1) fail('the game ran ' + frozenFor + ' frames while the page had no focus');
  await waitFrames(5);

  // Home (Escape) by touch: the title again.
  const home = await elementCentre('touch-home');
  await touch('touchStart', home);
  await waitFrames(3);
  await touch('touchEnd', home);
  await waitFrames(10);
  const backOnTitle = await evaluate('matchPicture("reference/title.png")');
  if (backOnTitle < 0.99) fail('the home button did not lead back to the title');

  // Exit with Return: the credits. A click ends them, and on a page that
  // brings the title back; the click still held must not press Exit again.
  const exit = await pagePoint(400, 430);
  await mouse('mouseMoved', exit);
  await waitFrames(3);
  await key('keyDown', 'Enter', 'Enter', 13);
  await waitFrames(3);
  await key('keyUp', 'Enter', 'Enter', 13);
  await waitFrames(5);
  const credits = await evaluate('matchPicture("reference/credits.png")');
  console.log('credits: ' + (credits * 100).toFixed(2) + '% of pixels as in the desktop frame');
  if (credits < 0.98) fail('Exit did not show the credits');
  await mouse('mousePressed', exit);
  // The title comes back (however long a busy machine takes over its
  // wipe); the click still held must then leave it there: pressing Exit
  // again would show the credits (or their ending, a blank frame).
  await waitFor('the title after the credits', 'Promise.resolve(matchPicture("reference/title.png")).then((m) => m >= 0.9)', 30);
  for (let i = 0; i < 4; i++) {
    await waitFrames(1 + i);
    const onTitle = await evaluate('matchPicture("reference/title.png")');
    if (onTitle < 0.9) fail('the held click went on pressing Exit on the title');
  }
  await mouse('mouseReleased', exit);
  await waitFrames(10);
  await mouse('mouseMoved', play);
  await waitFrames(5);
  const titleAgain = await evaluate('matchPicture("reference/title.png")');
  if (titleAgain < 0.99) fail('the credits did not end on the title (' + (titleAgain * 100).toFixed(2) + '% equal)');

  // Play by a tap on the picture.
  await touch('touchStart', play);
  await waitFrames(3);
  await touch('touchEnd', play);
  await waitFrames(300);
  const intro = await evaluate('matchPicture("reference/title.png")');
  if (intro > 0.5) fail('a tap on Play did not start the game');

  const stats = await evaluate('window.burrowbop.stats');
  console.log('game frame ' + stats.frameMs.toFixed(2) + ' ms, putting it on the canvas ' +
              stats.showMs.toFixed(2) + ' ms; ' + stats.gameFrames + ' game frames, ' +
              stats.shownFrames + ' shown; audio ' + stats.audio + ', peak ' + stats.audioPeak.toFixed(3));
  if (stats.audio !== 'on' || stats.audioPeak < 0.02) fail('no sound reached Web Audio');

  // The camera button: "show me how" (H) starts the level's demo, which
  // shows the blinking film sign in the status bar. Level 1's own frames,
  // with the hero where he starts, show it in none.
  const camera = await elementCentre('touch-demo');
  await touch('touchStart', camera);
  await waitFrames(3);
  await touch('touchEnd', camera);
  let signShown = 0;
  for (let i = 0; i < 40; i++) {
    await waitFrames(5);
    if (await evaluate('matchPicture("reference/level.png", 372, 577, 412, 600)') < 0.8) signShown++;
  }
  await screenshot('demo.png');
  console.log('camera button: the demo sign in ' + signShown + ' of 40 frames');
  if (signShown === 0) fail('the camera button did not start "show me how"');
  await checkLayout('play');

  // Back to the title (the first tap ends the demo, a later one leaves the
  // level: taps during the panel's wipe are not seen), choose level 2 and
  // start it: the level reached is kept.
  await mouse('mouseMoved', play);
  let taps = 0;
  while (await evaluate('matchPicture("reference/title.png")') < 0.99) {
    if (++taps > 6) fail('the home button did not lead from the demo to the title');
    await touch('touchStart', home);
    await waitFrames(3);
    await touch('touchEnd', home);
    await waitFrames(60);
  }
  await checkLayout('title');
  await titleButtonsByTap(play);
  const next = await pagePoint(470, 250);
  await mouse('mouseMoved', next);
  await mouse('mousePressed', next);
  await waitFrames(3);
  await mouse('mouseReleased', next);
  await mouse('mouseMoved', play);
  await waitFrames(5);
  const LEVEL_NUMBER = [360, 230, 440, 280];
  if (await evaluate('matchPicture("reference/title.png", ' + LEVEL_NUMBER + ')') > 0.99)
    fail('the level did not go up on the title');
  const titleLevel2 = await evaluate('framePicture()');
  await mouse('mousePressed', play);
  await waitFrames(3);
  await mouse('mouseReleased', play);
  await waitFor('level 2 kept in the browser\'s storage', '/^level 2$/m.test(' + STORED + ' || "")', 30);
  const keptState = await evaluate(STORED);

  // The service worker has the game: with the network cut, the page opens
  // again, and its title offers level 2.
  await waitFor('the service worker', '!!navigator.serviceWorker.controller', 60);
  await waitFor('the cache', 'navigator.serviceWorker.ready.then((r) => !!r.active)', 30);
  serverDown = true;
  await send('Network.enable');
  await send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await openPage(address, 'again, offline', 'reload');
  await mouse('mouseMoved', play);
  await waitFrames(10);
  const offlineTitle = await evaluate('matchPicture(' + JSON.stringify(titleLevel2) + ')');
  const offlineNumber = await evaluate('matchPicture(' + JSON.stringify(titleLevel2) + ', ' + LEVEL_NUMBER + ')');
  if (offlineTitle < 0.99 || offlineNumber < 1)
    fail('offline, the title is not the one with level 2 (' + (offlineTitle * 100).toFixed(2) + '% equal)');
  if (requestsWhileDown.length) fail('the page asked the server for ' + requestsWhileDown.join(', ') + ' while offline');
  await waitFor('the rest of the game folder', 'window.burrowbop.stats.moreMs > 0', 30);
  const more = await evaluate('window.burrowbop.stats');
  console.log('the rest of the game folder ' + Math.round(more.moreMs - more.loadedMs) + ' ms after the title');
  serverDown = false;
  await send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // Damaged stored state: the game starts afresh (level 1) with one warning,
  // and leaves the stored text as it was until it writes a state of its own.
  const garbage = 'level 2\u0000\ufffd\u{1F600} \nmode sideways\n'.repeat(3);
  await evaluate(STORED.replace('getItem(', 'setItem(').replace(')', ', ' + JSON.stringify(garbage) + ')'));
  warnings.length = 0;
  await openPage(address, 'with damaged stored state', 'reload');
  await mouse('mouseMoved', play);
  await waitFrames(10);
  if (await evaluate('matchPicture("reference/title.png")') < 0.99) fail('damaged stored state: the title is not level 1\'s');
  const stateWarnings = warnings.filter((w) => w.indexOf('burrowbop') >= 0);
  if (stateWarnings.length !== 1) fail('damaged stored state: ' + stateWarnings.length + ' warnings: ' + stateWarnings.join(' / '));
  console.log('damaged stored state: ' + stateWarnings[0]);
  if ((await evaluate(STORED)) !== garbage) fail('damaged stored state: the stored text was changed');

  await madeLevelsOnThePage(address, keptState, titleLevel2);
  await profilesOnThePage(address, titleLevel2);
  await idleTitleKeepsTheRememberedLevel(address);

  // A new build (another stamp in sw.js): its worker fills a cache of its
  // own while the old one serves; once no page of the old build is open, it
  // takes over and the old cache is gone.
  const NEW_CACHE = 'burrowbop-test-update';
  const oldCaches = await evaluate('caches.keys()');
  await send('ServiceWorker.enable');
  await waitForWorkers('the old build\'s worker', (versions) => versions.some(([, status]) => status === 'activated'));
  const oldVersions = [...workerVersions.keys()];
  stampOverride = 'test-update';
  await evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)');
  await waitFor('the new build\'s worker', 'navigator.serviceWorker.getRegistration().then((r) => !r.installing && ' +
                '!!(r.waiting || r.active)) && caches.keys().then((k) => k.indexOf("' + NEW_CACHE + '") >= 0)', 60);
  await newTab();
  // With the old build's page gone, its worker gives way to the new one.
  await send('ServiceWorker.enable');
  await waitForWorkers('the new build\'s worker to take over',
                       (versions) => versions.some(([id, status]) => status === 'activated' && oldVersions.indexOf(id) < 0));
  await openPage(address, 'after an update', 'navigate');
  await waitFor('the old cache to go', 'caches.keys().then((k) => k.join() === "' + NEW_CACHE + '")', 30);
  console.log('update: cache ' + oldCaches.join() + ' replaced by ' + NEW_CACHE);

  await levelOneByTaps(address);

  if (problems.length) fail(problems.join('\n'));
  console.log('browser test passed');
  finish(0);
}

main().catch((error) => {
  if (!(error instanceof Stopped)) {
    try { fail(error.stack || String(error)); } catch (stopped) { /* reported */ }
  }
});
setTimeout(() => {
  try { fail('the whole test took more than five minutes'); } catch (stopped) { /* reported */ }
}, 300000).unref();
