// The offline copy of the game: every file of this build, kept whole at the first visit, answers
// from the copy first, so the game starts and plays with no network. Anything else (the game's
// scripts on our server, other origins) goes to the network as if this worker were not there.
// The build stamps its version below: a new build is a new worker, which keeps a new copy and
// drops the old ones; a page already running keeps the files it has loaded.
const VERSION = '@VERSION@';
const FILES = ['index.html', 'page.js', 'sangar.js', 'sangar.wasm', 'sangar.data', 'manifest.webmanifest',
               'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'];
// Copies of other builds served from the same folder share this prefix.
const PREFIX = 'sangar ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;
const scope = new URL(self.registration.scope);
const KEPT = new Set(FILES.map((f) => new URL(f, scope).pathname));

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache, so the copy is this build's files and nothing older.
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                                      .map((k) => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // The folder itself opens the page.
  const path = url.pathname === scope.pathname ? new URL('index.html', scope).pathname : url.pathname;
  if (!KEPT.has(path)) return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(path))
                        .then((hit) => hit || fetch(request)));
});
