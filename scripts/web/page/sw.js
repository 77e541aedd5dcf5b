// The page's service worker: keeps this version's files so the game starts without a network,
// and drops an older version's once this one is kept. The page asks for the big files with
// ?v=VERSION, so a kept file is always the one its page was built with. scripts/web-build.sh fills
// in the version.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "mallday-" + VERSION;
const FILES = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png",
               "mallday.js?v=" + VERSION, "mallday.wasm?v=" + VERSION, "mallday.data?v=" + VERSION];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith("mallday-") && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page itself from the network when there is one (a new version shows at once), else the
// kept copy whatever its command line; every other file from the kept copy first.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).then(response => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then(cache => cache.put("index.html", copy));
      }
      return response;
    }).catch(() => caches.open(CACHE).then(cache => cache.match("index.html"))));
    return;
  }
  event.respondWith(caches.open(CACHE).then(cache => cache.match(request)).then(kept => kept || fetch(request)));
});
