// page.js -- the BURROWBOP page: downloads the game folder with a progress
// bar, starts the WebAssembly game, runs its loop, shows its frames, plays
// its sound, and the full-screen button and touch controls.
//
// The game folder comes in two parts: first what the title needs (its two
// pictures, the cues, the levels, the demos, the title's music), then, once
// the title shows, the other pictures and music sections (a game that asks
// for one of those pictures sooner waits for them). After that the
// service worker (sw.js) is registered, and the next visit needs no network.
// index.html asks for the game's files at once (preload), before this script
// runs; the fetches here take them from there.
//
// The loop: the game runs one frame each time this page resumes it (see
// platform/web/web_window.cpp). Each animation frame resumes it as many
// times as pacing.js says are due (one per 1/60 s of real time, or per
// 1/45 or 1/30 s at the game's gentle speeds), then shows
// the last frame. A hidden or unfocused page runs none, and the time away
// is not made up.
(function () {
  'use strict';

  var pacer = new window.BurrowbopPacing.FramePacer(1000 / 60, 2, 250);
  var body = document.body;
  var canvas = document.getElementById('canvas');
  var context = canvas.getContext('2d', { alpha: false });
  var packages = {};  // downloaded parts of the game folder, by file name

  // Figures the page shows with ?stats and the browser test reads.
  var stats = {
    fetchedMs: 0,       // page start to the title's part of the game folder downloaded, ms
    bundleMs: 0,        // page start to that part uncompressed (while it downloads), ms
    startMs: 0,         // page start to the game's start-up beginning (WebAssembly ready), ms
    loadedMs: 0,        // page start to the game's first frame on the canvas, ms
    moreMs: 0,          // page start to the rest of the game folder unpacked, ms
    offline: 'no',      // the service worker: 'no', 'registered', or 'failed'
    gameFrames: 0,      // game frames run
    shownFrames: 0,     // frames put on the canvas
    frameMs: 0,         // mean cost of one game frame, ms (its rules and drawing)
    showMs: 0,          // mean cost of putting a frame on the canvas, ms
    audio: 'off',       // 'off' until the first gesture, then 'on' or 'unavailable'
    audioPeak: 0        // loudest sample the mixer gave Web Audio so far, 0..1
  };
  window.burrowbop = { stats: stats };

  // The browser opens the page's storage on its first use, which takes tens
  // of ms: done now, while the game's files download, rather than by the
  // game's start-up reading its state (platform/web/web_storage.cpp).
  try { window.localStorage.getItem('burrowbop.state'); } catch (e) { /* the game says so itself */ }

  function setProgress(fraction, text) {
    document.getElementById('bar-fill').style.width = Math.round(fraction * 100) + '%';
    if (text) document.getElementById('loading-text').textContent = text;
  }

  function fail(message) {
    setProgress(0, message);
    document.getElementById('loading').hidden = false;
    console.error('burrowbop: ' + message);
  }

  // ---- The game folder --------------------------------------------------------
  // Each part is one file, gzip-compressed by the build, unpacked into the
  // game's file system by its script (made by emscripten's file packager).
  // A server may already have undone the compression on the wire; the gzip
  // magic says which. expected: the size for the progress bar, or 0.
  function downloadBundle(name, expected) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('cannot download ' + name + ' (' + response.status + ')');
      var reader = response.body.getReader();
      var head = [], received = 0;
      function count(part) {
        received += part.length;
        if (expected > 0) setProgress(Math.min(1, received / expected) * 0.9);
      }
      // The first two bytes (the gzip magic, or not), then the bytes as they
      // come: they are uncompressed while the rest downloads.
      function readHead() {
        return reader.read().then(function (part) {
          if (!part.done) {
            count(part.value);
            head.push(part.value);
            if (received < 2) return readHead();
          }
        });
      }
      return readHead().then(function () {
        var bytes = new ReadableStream({
          start: function (controller) { head.forEach(function (part) { controller.enqueue(part); }); },
          pull: function (controller) {
            return reader.read().then(function (part) {
              if (part.done) {
                if (!stats.fetchedMs) stats.fetchedMs = performance.now();
                controller.close();
                return;
              }
              count(part.value);
              controller.enqueue(part.value);
            });
          }
        });
        function byteAt(i) {
          for (var k = 0; k < head.length; i -= head[k++].length)
            if (i < head[k].length) return head[k][i];
          return -1;
        }
        var gzip = byteAt(0) === 0x1f && byteAt(1) === 0x8b;
        if (!gzip) return new Response(bytes).arrayBuffer();
        if (typeof DecompressionStream === 'undefined') throw new Error('this browser is too old for the game');
        return new Response(bytes.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
      });
    });
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(s);
    });
  }

  // ---- Showing frames -------------------------------------------------------------
  var image = null;
  function showFrame() {
    var t0 = performance.now();
    var pointer = Module._web_frame_rgba();
    var heap = Module.HEAPU8;
    if (!image || image.data.buffer !== heap.buffer || image.pointer !== pointer) {
      image = new ImageData(new Uint8ClampedArray(heap.buffer, pointer, 800 * 600 * 4), 800, 600);
      image.pointer = pointer;
    }
    context.putImageData(image, 0, 0);
    if (!stats.shownFrames) {
      stats.loadedMs = performance.now();
      setTimeout(loadTheRest, 0);
    }
    stats.shownFrames++;
    stats.showMs += (performance.now() - t0 - stats.showMs) * 0.05;
  }

  // ---- The loop ----------------------------------------------------------------------

  function runGameFrame() {
    var resume = Module.burrowbopResume;
    Module.burrowbopResume = null;
    if (!resume) return false;
    var t0 = performance.now();
    resume();
    stats.gameFrames++;
    stats.frameMs += (performance.now() - t0 - stats.frameMs) * 0.05;
    return true;
  }

  function tick(now) {
    if (!gameRunning) return;  // stopped by an error: nothing more runs
    requestAnimationFrame(tick);
    if (!Module._web_game_may_run()) {
      pacer.pause();
      return;
    }
    var ran = 0;
    pacer.step = Module.burrowbopFrameMs || 1000 / 60;  // the game's speed (setMaxFrameRate)
    for (var due = pacer.framesDue(now); due > 0; due--)
      if (runGameFrame()) ran++;
    if (ran > 0) {
      showFrame();
      followScreen();
    }
    // Spare time: decode a waiting sound cue.
    if (performance.now() - now < 6) Module._web_idle();
    if (showStats && stats.gameFrames % 30 === 0) {
      statsBox.textContent = 'game frame ' + stats.frameMs.toFixed(2) + ' ms, show ' +
        stats.showMs.toFixed(2) + ' ms, ' + stats.gameFrames + ' frames';
    }
  }

  // ---- Sound -------------------------------------------------------------------------
  // Browsers allow sound only after a gesture: the first key, click or touch
  // starts it. The mixer runs at 44100 Hz; a device at another rate gets it
  // resampled here.
  var audio = null, gameRunning = false;
  function startAudio() {
    if (audio || !gameRunning) return;  // a gesture during loading: the next one starts it
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) { stats.audio = 'unavailable'; return; }
    var rate = Module._web_sample_rate();
    try {
      audio = new Context({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (e) {
      audio = new Context();
    }
    var node = audio.createScriptProcessor(2048, 0, 2);
    var step = rate / audio.sampleRate;
    // Mixed frames not played yet (resampling only), and where the next
    // output frame falls between the first two of them.
    var queueL = new Float32Array(16384), queueR = new Float32Array(16384), queued = 0, position = 0;
    function mix(count) {
      var pointer = Module._web_mix_audio(count);
      var pcm = new Int16Array(Module.HEAPU8.buffer, pointer, count * 2);
      var peak = 0;
      for (var i = 0; i < pcm.length; i++) peak = Math.max(peak, Math.abs(pcm[i]));
      stats.audioPeak = Math.max(stats.audioPeak, peak / 32768);
      return pcm;
    }
    node.onaudioprocess = function (event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      var n = left.length, i;
      if (step === 1) {
        var pcm = mix(n);
        for (i = 0; i < n; i++) { left[i] = pcm[2 * i] / 32768; right[i] = pcm[2 * i + 1] / 32768; }
        return;
      }
      var need = Math.floor(position + (n - 1) * step) + 2;
      if (need > queued) {
        var more = mix(need - queued);
        for (i = 0; i < need - queued; i++) {
          queueL[queued + i] = more[2 * i] / 32768;
          queueR[queued + i] = more[2 * i + 1] / 32768;
        }
        queued = need;
      }
      for (i = 0; i < n; i++) {
        var at = position + i * step, k = Math.floor(at), f = at - k;
        left[i] = queueL[k] + (queueL[k + 1] - queueL[k]) * f;
        right[i] = queueR[k] + (queueR[k + 1] - queueR[k]) * f;
      }
      var used = Math.floor(position + n * step);
      position = position + n * step - used;
      queueL.copyWithin(0, used, queued);
      queueR.copyWithin(0, used, queued);
      queued -= used;
    };
    node.connect(audio.destination);
    if (audio.state === 'suspended') audio.resume();
    stats.audio = 'on';
  }
  ['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function (type) {
    window.addEventListener(type, startAudio, { capture: true, passive: true });
  });
  function pauseAudio(paused) {
    if (!audio) return;
    if (paused) audio.suspend(); else audio.resume();
  }

  // ---- Touch controls and full screen ---------------------------------------------------
  var stage = document.getElementById('stage');
  var fullScreenButton = document.getElementById('fullscreen');
  if (!stage.requestFullscreen && !stage.webkitRequestFullscreen) fullScreenButton.hidden = true;
  // The controls sit beside the picture, never over it: in columns left and
  // right of it on a wide page, in a strip under it on a tall one, whichever
  // leaves the bigger picture (it shrinks where it must). They show on a
  // touch screen while a level plays; on the title and in the workshop the
  // picture's own buttons are the controls, and only the full-screen button
  // stays, beside the picture too. Every control is at least 48 CSS px.
  var touchBox = document.getElementById('touch');
  var turn = document.getElementById('turn');
  var touchSeen = navigator.maxTouchPoints > 0;
  var playScreen = false;  // the game's screen wants the play controls (web_touch_screen)
  var MIN_TARGET = 48, GAP = 8;
  function place(element, x, y, w, h) {
    var st = element.style;
    st.left = Math.round(x) + 'px'; st.top = Math.round(y) + 'px';
    st.width = Math.round(w) + 'px'; st.height = Math.round(h) + 'px';
    st.right = 'auto'; st.bottom = 'auto';
  }
  function layout() {
    var W = window.innerWidth, H = window.innerHeight;
    var controls = touchSeen && playScreen;
    touchBox.hidden = !controls;
    var pad = Math.max(132, Math.min(200, Math.min(W, H) * 0.22));  // the d-pad: arms of 44 px at least
    var small = Math.max(MIN_TARGET, Math.round(pad * 0.34));
    var bomb = Math.max(small + GAP, Math.round(pad * 0.7));
    var smalls = ['touch-home', 'touch-pause', 'touch-demo', 'touch-rewind'].map(function (id) {
      return document.getElementById(id);
    });
    var full = fullScreenButton.hidden ? null : fullScreenButton;
    // Each way the page could be shared: the picture's size and the room left.
    var options = [];
    if (controls) {
      var column = pad + 2 * GAP;
      var w = Math.min(W - 2 * column, H * 4 / 3);
      if (w > 0) options.push({ kind: 'columns', w: w, h: w * 3 / 4, room: column });
      var oneRow = W >= pad + bomb + 5 * (small + GAP) + 4 * GAP;
      var strip = oneRow ? pad + 2 * GAP : pad + small + 3 * GAP;
      var h = Math.min(H - strip, W * 3 / 4);
      if (h > 0) options.push({ kind: oneRow ? 'strip' : 'strip2', w: h * 4 / 3, h: h, room: strip });
    } else {
      // The full-screen button in a corner of the letterbox: beside the
      // picture or above it, whichever leaves it bigger.
      var corner = full ? small + 2 * GAP : 0;
      var beside = Math.min(W - 2 * corner, H * 4 / 3), above = Math.min(W, (H - 2 * corner) * 4 / 3);
      if (beside > 0) options.push({ kind: 'plain', w: beside, h: beside * 3 / 4, room: corner });
      if (above > 0) options.push({ kind: 'plain', w: above, h: above * 3 / 4, room: corner });
    }
    options.sort(function (a, b) { return b.w - a.w; });
    var o = options[0] || { kind: 'plain', w: Math.min(W, H * 4 / 3), h: Math.min(H, W * 3 / 4), room: 0 };
    var px, py;
    if (o.kind === 'strip' || o.kind === 'strip2') {
      px = (W - o.w) / 2;
      py = Math.max(0, (H - o.room - o.h) / 2);
    } else {
      px = (W - o.w) / 2;
      py = (H - o.h) / 2;
    }
    var cs = canvas.style;
    cs.left = px + 'px'; cs.top = py + 'px'; cs.width = o.w + 'px'; cs.height = o.h + 'px';
    cs.transform = 'none';
    // Upright, with room above the picture: the picture asking to turn the phone.
    var turnH = Math.min(120, py - 2 * GAP);
    turn.hidden = !(H > W && turnH >= 60);
    if (!turn.hidden) place(turn, (W - turnH * 1.5) / 2, (py - turnH) / 2, turnH * 1.5, turnH);
    var pad0 = document.getElementById('touch-pad'), bomb0 = document.getElementById('touch-bomb');
    if (o.kind === 'plain') {
      // The top right corner is in the letterbox (or the column left for it).
      if (full) place(full, W - small - GAP, GAP, small, small);
      return;
    }
    if (o.kind === 'columns') {
      var left = px - o.room, right = px + o.w;
      place(smalls[0], left + GAP, GAP, small, small);                     // home: top left
      place(pad0, left + GAP, H - pad - GAP, pad, pad);                    // d-pad: bottom left
      var y = GAP;
      if (full) { place(full, right + o.room - small - GAP, y, small, small); y += small + GAP; }
      for (var i = 1; i < smalls.length; i++) {
        place(smalls[i], right + o.room - small - GAP, y, small, small);
        y += small + GAP;
      }
      place(bomb0, right + (o.room - bomb) / 2, Math.max(y, H - bomb - GAP), bomb, bomb);
      return;
    }
    // A strip under the picture: the d-pad left, the bomb right, the small
    // buttons between them (or in a row above them when the page is narrow).
    var top = py + o.h + GAP;
    var row = full ? smalls.concat([full]) : smalls;
    var rowW = row.length * small + (row.length - 1) * GAP;
    var rowY = o.kind === 'strip' ? top + (pad - small) / 2 : top;
    var lower = o.kind === 'strip' ? top : top + small + GAP;
    row.forEach(function (element, k) { place(element, (W - rowW) / 2 + k * (small + GAP), rowY, small, small); });
    place(pad0, GAP, lower, pad, pad);
    place(bomb0, W - bomb - GAP, lower + (pad - bomb) / 2, bomb, bomb);
  }
  function showTouchControls() {
    if (touchSeen) return;
    touchSeen = true;
    layout();
  }
  window.addEventListener('touchstart', showTouchControls, { capture: true, passive: true });
  window.addEventListener('resize', layout);
  // The game's screen, asked after its frames: the layout follows it.
  function followScreen() {
    var wanted = !!(Module._web_touch_screen && Module._web_touch_screen() === 1);
    if (wanted !== playScreen) {
      playScreen = wanted;
      layout();
    }
  }
  window.burrowbop.layout = layout;
  Array.prototype.forEach.call(document.querySelectorAll('.touch-control'), function (control) {
    function light(on) { return function () { control.classList.toggle('active', on); }; }
    control.addEventListener('touchstart', light(true), { passive: true });
    control.addEventListener('touchend', light(false), { passive: true });
    control.addEventListener('touchcancel', light(false), { passive: true });
  });

  fullScreenButton.addEventListener('click', function () {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      (stage.requestFullscreen || stage.webkitRequestFullscreen).call(stage);
    }
    canvas.focus();
  });

  var showStats = /[?&]stats\b/.test(location.search);
  var statsBox = document.getElementById('stats');
  statsBox.hidden = !showStats;

  // ---- Start ---------------------------------------------------------------------------
  // The WebAssembly is fetched and compiled while the game folder downloads.
  var compiled = fetch('burrowbop.wasm').then(function (response) {
    if (!response.ok) throw new Error('cannot download burrowbop.wasm (' + response.status + ')');
    if (WebAssembly.compileStreaming && /wasm/.test(response.headers.get('Content-Type') || ''))
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  compiled.catch(function () {});  // reported when the game asks for it

  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    // What the game says about what it was given -- the state and levels
    // kept in the browser (damaged, not kept), a level code refused -- is a
    // warning: the game goes on. The rest are errors.
    printErr: function (text) {
      if (/\/browser-storage\/|level code/.test(text)) console.warn(text); else console.error(text);
    },
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) {
        fail('the game could not start (' + (error.message || error) + ')');
      });
      return {};
    },
    getPreloadedPackage: function (name) {
      var data = packages[name] || null;
      delete packages[name];
      return data;
    },
    burrowbopResume: null,
    burrowbopPauseAudio: pauseAudio,
    onAbort: function (what) {
      gameRunning = false;
      pauseAudio(true);
      fail('the game stopped: ' + what);
    },
    // The game's script runs while the title's data still downloads (its
    // WebAssembly is instantiated meanwhile); the game itself starts once
    // that data is unpacked: until then the run waits on this dependency.
    preRun: [function () {
      if (titleData === 'unpacked') return;
      titleData = 'awaited';
      Module.addRunDependency('the title\'s data');
    }],
    onRuntimeInitialized: function () { stats.startMs = performance.now(); },
    postRun: [function () {
      if (!Module.burrowbopResume) {
        fail('the game could not start');
        return;
      }
      document.getElementById('loading').hidden = true;
      gameRunning = true;
      layout();
      canvas.focus();
      // The game's first frame is composed already (its start-up ran to the
      // first flipBackBuffer): shown now, not an animation frame or two later.
      showFrame();
      requestAnimationFrame(tick);
    }]
  };

  // The rest of the game folder, after the title's first frame; then the
  // service worker, so that its copying does not slow the first visit.
  function loadTheRest() {
    downloadBundle('burrowbop-more.bin', 0).then(function (data) {
      packages['burrowbop-more.bin'] = data;
      return loadScript('burrowbop-more.js');
    }).then(function () {
      stats.moreMs = performance.now();
      Module.burrowbopRest = 1;
      registerServiceWorker();
    }).catch(function (error) {
      Module.burrowbopRest = -1;  // a game waiting for a picture goes on without it
      console.warn('burrowbop: the rest of the game could not be loaded (' + (error.message || error) + ')');
    });
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      stats.offline = 'registered';
    }, function (error) {
      stats.offline = 'failed';
      console.warn('burrowbop: the game cannot be kept for playing offline (' + (error.message || error) + ')');
    });
  }

  // The title's data and the game's script at the same time. The data's
  // script (burrowbop-data.js) hands its files to the game's file system in
  // the run's preRun, before the game starts; the preRun above holds the
  // run until it has done so.
  var titleData = 'downloading';  // then 'awaited' (the run waits), then 'unpacked'
  setProgress(0, 'Loading\u2026');
  downloadBundle(body.dataset.bundle, Number(body.dataset.bundleSize) || 0).then(function (data) {
    packages[body.dataset.bundle] = data;
    stats.bundleMs = performance.now();
    setProgress(0.95, 'Starting\u2026');
    return loadScript('burrowbop-data.js');
  }).then(function () {
    var awaited = titleData === 'awaited';
    titleData = 'unpacked';
    if (awaited) Module.removeRunDependency('the title\'s data');
  }).catch(function (error) {
    fail(error.message || String(error));
  });
  loadScript('burrowbop.js').catch(function (error) {
    fail(error.message || String(error));
  });
})();
