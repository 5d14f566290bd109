// Keeps one whole version of the game in the browser's cache, so it starts
// and plays offline. A new version is fetched complete into a cache of its
// own before it takes over; the old one goes only once no page uses it, so a
// page never mixes files of two versions. The time of day always comes from
// the network.
const VERSION = '@GOOGLY_SITE_VERSION@';
const FILES = [@GOOGLY_SITE_FILES@];
const CACHE = 'googly-' + VERSION;
const PAGE = new URL('index.html', self.registration.scope).href;
const KEPT = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

// A file named by its content is the same wherever it comes from, so the
// browser's own copy of it will do; the others are asked of the server.
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: HASHED.test(f) ? 'default' : 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('googly-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // Any start of the game (?scene=9 and the like) is the one page.
    event.respondWith(caches.open(CACHE).then((c) => c.match(PAGE)).then((hit) => hit || fetch(request)));
    return;
  }
  const url = new URL(request.url);
  url.search = '';
  if (!KEPT.has(url.href)) return;
  event.respondWith(caches.open(CACHE).then((c) => c.match(url.href)).then((hit) => hit || fetch(request)));
});
