// web_load.js -- how soon the page shows its title: first visits and
// revisits in Debian's chromium (headless, over its DevTools protocol, as
// tests/web/browser_test.js drives it), the page served from 127.0.0.1.
//
//   node bench/web_load.js BUILD_WEB_FOLDER [RUNS]     (make bench-web)
//
// Each run opens the page in a fresh browser context (nothing cached: a
// first visit), waits for its title's first frame and for the service
// worker, then opens it again in the same context (the worker serves it).
// It prints the page's own figures of each visit (ms from the page's start:
// the title's data unpacked, WebAssembly ready, the title shown) and the
// medians, with the machine's load: the times grow with it.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const root = path.resolve(process.argv[2] || 'build-web');
const runs = Math.max(1, Number(process.argv[3]) || 7);
if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error('web_load: ' + root + '/index.html is missing: run make web');
  process.exit(1);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = http.createServer((request, response) => {
  const url = decodeURIComponent(request.url.split('?')[0]);
  const file = path.join(root, url === '/' ? 'index.html' : url);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404);
    response.end();
    return;
  }
  const body = fs.readFileSync(file);
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Content-Length': body.length });
  response.end(body);
});

let browser = null, nextId = 1;
const waiting = new Map();
function send(method, params = {}, sessionId = null) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
}
function onMessage(text) {
  const m = JSON.parse(text);
  if (!m.id || !waiting.has(m.id)) return;
  const w = waiting.get(m.id);
  waiting.delete(m.id);
  if (m.error) w.reject(new Error(w.method + ': ' + m.error.message));
  else w.resolve(m.result);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function evaluate(sessionId, expression) {
  const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
  return r.result.value;
}
async function waitFor(sessionId, what, expression, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await evaluate(sessionId, expression)) return;
    await sleep(20);
  }
  throw new Error('timed out waiting for ' + what);
}

// One visit in a new tab of the context: the page's figures.
async function visit(address, browserContextId) {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  await send('Page.enable', {}, sessionId);
  await send('Page.navigate', { url: address }, sessionId);
  await sleep(50);
  await waitFor(sessionId, 'the title', '!!(window.burrowbop && window.burrowbop.stats.shownFrames > 0)', 60);
  const stats = await evaluate(sessionId, 'window.burrowbop.stats');
  // The next visit should find the game kept by the service worker.
  await waitFor(sessionId, 'the service worker', 'window.burrowbop.stats.offline !== "no" && ' +
                'navigator.serviceWorker.ready.then((r) => !!r.active)', 60);
  await send('Target.closeTarget', { targetId });
  return stats;
}

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[sorted.length >> 1] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};
const figures = (s) => 'title ' + Math.round(s.loadedMs) + ' ms (data ' + Math.round(s.bundleMs) +
                       ' ms, WebAssembly ready ' + Math.round(s.startMs) + ' ms)';

async function main() {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const address = 'http://127.0.0.1:' + server.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'burrowbop-bench-'));
  browser = childProcess.spawn('/usr/bin/chromium', [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-dev-shm-usage', '--mute-audio',
    '--user-data-dir=' + profile, '--remote-debugging-pipe', '--window-size=1280,720', 'about:blank'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'], detached: true });
  let pending = '';
  browser.stdio[4].on('data', (chunk) => {
    pending += chunk.toString('utf8');
    let end;
    while ((end = pending.indexOf('\0')) >= 0) {
      onMessage(pending.slice(0, end));
      pending = pending.slice(end + 1);
    }
  });
  const first = [], again = [], loads = [];
  try {
    for (let run = 1; run <= runs; run++) {
      const { browserContextId } = await send('Target.createBrowserContext');
      const a = await visit(address, browserContextId);
      loads.push(os.loadavg()[0]);
      const b = await visit(address, browserContextId);
      await send('Target.disposeBrowserContext', { browserContextId });
      first.push(a.loadedMs);
      again.push(b.loadedMs);
      console.log('run ' + run + ': first visit ' + figures(a) + '; again ' + figures(b) +
                  '; load average ' + loads[loads.length - 1].toFixed(1));
    }
    console.log('median of ' + runs + ': first visit ' + Math.round(median(first)) + ' ms, again ' +
                Math.round(median(again)) + ' ms to the title; load average ' + median(loads).toFixed(1));
  } finally {
    try { browser.stdio[3].write(JSON.stringify({ id: 0, method: 'Browser.close' }) + '\0'); } catch (e) { /* gone */ }
    await sleep(1000);
    try { process.kill(-browser.pid, 'SIGKILL'); } catch (e) { /* gone */ }
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    server.close();
  }
}

main().catch((error) => {
  console.error('web_load: ' + (error.stack || error));
  process.exitCode = 1;
});
