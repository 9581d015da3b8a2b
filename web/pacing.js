// pacing.js -- how many game frames each animation frame of the page runs.
//
// The game's rules advance by a fixed 1/60 s a frame, so the page runs one
// game frame for every 1/60 s of real time, whatever the display's rate:
// requestAnimationFrame's timestamps go into an account, and every full
// step in it is one game frame. A 120 or 144 Hz display runs a game frame
// on every second or so animation frame; a slow tab runs several at once
// (and shows only the last). A frame due within `early` ms is run now, or
// the display's timing jitter would make a 60 Hz display alternate between
// none and two. A stall longer than `longestGap` is not made up (the game
// slows down instead of rushing), and after pause() nothing of the time
// away is.
(function (exports) {
  'use strict';

  function FramePacer(stepMs, earlyMs, longestGapMs) {
    this.step = stepMs;
    this.early = earlyMs;
    this.longestGap = longestGapMs;
    this.owed = 0;
    this.last = -1;
  }

  // Game frames to run at animation frame time `now` (ms).
  FramePacer.prototype.framesDue = function (now) {
    if (this.last < 0) this.last = now;
    this.owed += Math.min(Math.max(now - this.last, 0), this.longestGap);
    this.last = now;
    var due = 0;
    while (this.owed >= this.step - this.early) {
      this.owed -= this.step;
      due++;
    }
    return due;
  };

  // The page stopped (hidden, unfocused): start counting afresh.
  FramePacer.prototype.pause = function () {
    this.last = -1;
    this.owed = 0;
  };

  exports.FramePacer = FramePacer;
})(typeof module !== 'undefined' ? module.exports : (window.BurrowbopPacing = {}));
