// sw.js -- the page's service worker: the whole game in one cache per
// build, so that the page installs as an app and plays without a network.
//
// The build writes its stamp (a hash of the files below) into BUILD, so a
// new build is a new worker: it fills a cache of its own and, once no page
// of the old build is open any more, takes over and deletes the old cache.
// Files are served from the cache first; anything else goes to the network.
'use strict';

var BUILD = '@BUILD_STAMP@';
var CACHE = 'burrowbop-' + BUILD;
var FILES = ['./', 'page.js', 'pacing.js', 'page.css', 'burrowbop.js', 'burrowbop.wasm',
             'burrowbop-data.js', 'burrowbop-data.bin', 'burrowbop-more.js', 'burrowbop-more.bin',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-192.png',
             'icon-maskable-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own cache: the files of this build, not older ones.
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('burrowbop-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any query (?stats) or as index.html is './'.
  var key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true });
  }).then(function (cached) {
    return cached || fetch(request);
  }));
});
