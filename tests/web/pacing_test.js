// pacing_test.js -- the page's frame pacing (web/pacing.js) against display
// rates and stalls: one game frame per 1/60 s of real time (or the gentle
// speeds' 1/45 and 1/30 s), whatever the display does, and nothing made up
// after a pause or a long stall.
//   node tests/web/pacing_test.js
'use strict';

const assert = require('assert');
const { FramePacer } = require('../../web/pacing.js');

const STEP = 1000 / 60;
const newPacer = () => new FramePacer(STEP, 2, 250);

// Animation frames at `hz` for `seconds`, their times jittered by up to
// `jitter` ms (a fixed pseudo-random sequence), from `start`.
function run(pacer, hz, seconds, jitter, start = 1000) {
  let seed = 12345, frames = 0, most = 0, calls = 0;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const count = Math.round(hz * seconds);
  for (let i = 0; i <= count; i++) {
    const now = start + (i * 1000) / hz + (i > 0 && i < count ? (random() - 0.5) * 2 * jitter : 0);
    const due = pacer.framesDue(now);
    frames += due;
    most = Math.max(most, due);
    calls++;
  }
  return { frames, most, calls, end: start + seconds * 1000 };
}

const cases = [
  // display rate, jitter, game frames a call at most
  { hz: 60, jitter: 1.5, most: 2 },
  { hz: 59.94, jitter: 0, most: 1 },
  { hz: 120, jitter: 1, most: 1 },
  { hz: 144, jitter: 1, most: 1 },
  { hz: 240, jitter: 0.5, most: 1 },
  { hz: 30, jitter: 2, most: 3 },   // a slow tab: two game frames per shown frame
  { hz: 12, jitter: 3, most: 6 },
];
for (const c of cases) {
  const r = run(newPacer(), c.hz, 10, c.jitter);
  assert.ok(Math.abs(r.frames - 600) <= 1, c.hz + ' Hz ran ' + r.frames + ' game frames in 10 s, not 600');
  assert.ok(r.most <= c.most, c.hz + ' Hz ran ' + r.most + ' game frames in one animation frame');
}

// A steady 60 Hz display runs exactly one game frame per animation frame.
{
  const pacer = newPacer();
  pacer.framesDue(0);
  for (let i = 1; i <= 600; i++) assert.strictEqual(pacer.framesDue((i * 1000) / 60), 1, 'animation frame ' + i);
}

// Paused for five seconds (a hidden tab): nothing of that is made up.
{
  const pacer = newPacer();
  const first = run(pacer, 60, 2, 0, 1000);
  pacer.pause();
  const second = run(pacer, 60, 2, 0, first.end + 5000);
  assert.ok(Math.abs(first.frames + second.frames - 240) <= 2, 'ran ' + (first.frames + second.frames) + ', not 240');
}

// A two-second stall without a pause (the machine was busy): a quarter of a
// second is made up at most, in one go.
{
  const pacer = newPacer();
  pacer.framesDue(0);
  pacer.framesDue(STEP);
  assert.strictEqual(pacer.framesDue(STEP + 2000), 15);
}

// A clock that steps back (it should not, but) runs nothing and breaks nothing.
{
  const pacer = newPacer();
  pacer.framesDue(1000);
  assert.strictEqual(pacer.framesDue(900), 0);
  assert.strictEqual(pacer.framesDue(900 + STEP), 1);
}

// The gentle speeds: the game asks for 45 or 30 frames a second (page.js
// sets the step before each count), and a 60 Hz display runs that many,
// never two in one animation frame; a change of speed takes effect at once.
for (const fps of [45, 30]) {
  const pacer = newPacer();
  pacer.step = 1000 / fps;
  const r = run(pacer, 60, 10, 1.5);
  assert.ok(Math.abs(r.frames - fps * 10) <= 1, fps + ' a second ran ' + r.frames + ' game frames in 10 s');
  assert.strictEqual(r.most, 1, fps + ' a second: ' + r.most + ' game frames in one animation frame');
}
{
  const pacer = newPacer();
  const full = run(pacer, 60, 2, 0, 1000);
  pacer.step = 1000 / 30;
  const snail = run(pacer, 60, 2, 0, full.end + 1000 / 60);
  assert.ok(Math.abs(full.frames - 120) <= 1 && Math.abs(snail.frames - 60) <= 1,
            'full speed then the snail ran ' + full.frames + ' and ' + snail.frames + ' game frames');
}

console.log('pacing test passed');
