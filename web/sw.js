// Keeps the game's files so that it starts and plays offline once it has been loaded.
const CACHE = "undead-avenue-@BUILD@";
const FILES = [
  "./",
  "./index.html",
  "./index.js",
  "./index.wasm",
  "./index.data",
  "./manifest.webmanifest",
  "./icons/icon-192.png",
  "./icons/icon-512.png",
  "./icons/icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// Older builds' caches go once this one is in charge.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("undead-avenue-") && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else (a promotion server) from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
